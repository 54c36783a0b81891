#include "schema/LedgerSchema.h"

#include <QDir>
#include <QFile>

static void initLedgerSchemaResource() {
    Q_INIT_RESOURCE(schema);
}

namespace schema {

namespace {

bool hasTable(db::Session& session, const QString& table) {
    return session
               .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                       {table})
               .toInt() > 0;
}

} // namespace

std::vector<db::SchemaScript> ledgerScripts() {
    initLedgerSchemaResource();
    std::vector<db::SchemaScript> scripts;
    const QDir dir(QStringLiteral(":/schema/ledger"));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        scripts.push_back(
            {name.section(QLatin1Char('_'), 0, 0).toInt(), name, QString::fromUtf8(f.readAll())});
    }
    return scripts;
}

db::SchemaUpgrader ledgerUpgrader() {
    return db::SchemaUpgrader(ledgerScripts(), kLedgerVersionTable);
}

LedgerKind ledgerKind(db::Session& session) {
    if (hasTable(session, kLedgerVersionTable)) return LedgerKind::StandIn;
    if (hasTable(session, QStringLiteral("SCHEMA_VERSION")) ||
        hasTable(session, QStringLiteral("MOVIMIENTO")))
        return LedgerKind::Inventory;
    if (hasTable(session, QStringLiteral("COMPROBANTECONTABLE")) ||
        hasTable(session, QStringLiteral("MOVIMIENTOCONTABLE")))
        return LedgerKind::Real;
    return LedgerKind::Empty;
}

} // namespace schema
