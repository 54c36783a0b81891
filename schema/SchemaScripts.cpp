/*
 * Reads every .sql file of a folder in the compiled-in schema resource, in name order, into
 * scripts numbered by the prefix before the first underscore.
 */
#include "schema/SchemaScripts.h"

#include <QDir>
#include <QFile>

static void initSchemaResource() {
    Q_INIT_RESOURCE(schema);
}

namespace schema {

std::vector<db::SchemaScript> scriptsIn(const QString& folder) {
    initSchemaResource();
    std::vector<db::SchemaScript> scripts;
    const QDir dir(QStringLiteral(":/schema/") + folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        scripts.push_back(
            {name.section(QLatin1Char('_'), 0, 0).toInt(), name, QString::fromUtf8(f.readAll())});
    }
    return scripts;
}

} // namespace schema
