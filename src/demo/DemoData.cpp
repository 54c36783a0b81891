/*
 * Loads the demonstration data into a database that has no companies, items or documents. It
 * installs the system rows, builds the data set in memory for today and the registered company's
 * NIT, and writes it inside one transaction, reporting each step through the optional progress
 * callback.
 */
#include "demo/DemoData.h"

#include "app/SystemRows.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoWriter.h"

#include <QDate>
#include <stdexcept>

namespace demo {

void DemoData::load(db::Session& session, const std::function<void(const QString&)>& progress) {
    auto tell = [&](const char* what) {
        if (progress) progress(QString::fromUtf8(what));
    };
    for (const char* table : {"EMPRESAS", "PRODUCTOS", "MOVIMIENTO"})
        if (session.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt() > 0)
            throw std::runtime_error(
                "La base de datos ya tiene empresas, productos o movimientos: los datos de "
                "demostración solo se cargan en una base de datos nueva.");

    // The transaction opens only after the emptiness check, so a refused load writes nothing, and
    // commit is reached only when every write has returned.
    db::Transaction tr(session);
    app::SystemRows::install(session);
    tell("Preparando los datos de demostración");
    const double ownNit = session.scalar(QStringLiteral("SELECT FIRST 1 NIT FROM REGISTRO")).toDouble();
    const model::DemoSet set = DemoBuilder::build(QDate::currentDate(), ownNit);
    DemoWriter::write(session, set, tell);
    tr.commit();
    tell("Datos de demostración cargados");
}

} // namespace demo
