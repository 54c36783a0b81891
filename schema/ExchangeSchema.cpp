/*
 * Loads the exchange database's scripts into an upgrader keyed on the exchange version table,
 * lists the exchange tables, and sorts an existing database by the marker tables it carries.
 */
#include "schema/ExchangeSchema.h"

#include "schema/LedgerSchema.h"
#include "schema/SchemaScripts.h"

namespace schema {

std::vector<db::SchemaScript> exchangeScripts() {
    return scriptsIn(QStringLiteral("exchange"));
}

db::SchemaUpgrader exchangeUpgrader() {
    return db::SchemaUpgrader(exchangeScripts(), kExchangeVersionTable);
}

QStringList exchangeTables() {
    return {QStringLiteral("ORDENCOMPRA"), QStringLiteral("ORDENCOMPRADETALLE"),
            QStringLiteral("PRODUCTOS"),   QStringLiteral("PROVEEDORES"),
            QStringLiteral("GRUPOS"),      QStringLiteral("SUBGRUPOS"),
            QStringLiteral("MOVIMIENTO"),  QStringLiteral("MOVIMIENTODETALLE")};
}

ExchangeKind exchangeKind(db::Session& session) {
    // The checks run in order of precedence: exchange version table, then SCHEMA_VERSION, then the
    // ledger classification, so the first marker found decides.
    if (db::SchemaUpgrader::hasTable(session, kExchangeVersionTable)) return ExchangeKind::Exchange;
    if (db::SchemaUpgrader::hasTable(session, QStringLiteral("SCHEMA_VERSION")))
        return ExchangeKind::Inventory;
    switch (ledgerKind(session)) {
    case LedgerKind::StandIn:
    case LedgerKind::Real:
        return ExchangeKind::Ledger;
    case LedgerKind::Inventory:
        return ExchangeKind::Other; // movement tables without any version of this program
    case LedgerKind::Empty:
        break;
    }
    // This is reached only when ledgerKind found none of its tables; it counts user tables (system
    // flag 0 or null) to tell an empty database from a foreign one.
    const QVariant tables = session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    return tables.toInt() == 0 ? ExchangeKind::Empty : ExchangeKind::Other;
}

} // namespace schema
