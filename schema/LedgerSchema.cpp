#include "schema/LedgerSchema.h"

#include "schema/SchemaScripts.h"

namespace schema {

std::vector<db::SchemaScript> ledgerScripts() {
    return scriptsIn(QStringLiteral("ledger"));
}

db::SchemaUpgrader ledgerUpgrader() {
    return db::SchemaUpgrader(ledgerScripts(), kLedgerVersionTable);
}

LedgerKind ledgerKind(db::Session& session) {
    // The version table wins even over inventory or voucher tables, and inventory markers are
    // checked before voucher tables.
    if (db::SchemaUpgrader::hasTable(session, kLedgerVersionTable)) return LedgerKind::StandIn;
    if (db::SchemaUpgrader::hasTable(session, QStringLiteral("SCHEMA_VERSION")) ||
        db::SchemaUpgrader::hasTable(session, QStringLiteral("MOVIMIENTO")))
        return LedgerKind::Inventory;
    if (db::SchemaUpgrader::hasTable(session, QStringLiteral("COMPROBANTECONTABLE")) ||
        db::SchemaUpgrader::hasTable(session, QStringLiteral("MOVIMIENTOCONTABLE")))
        return LedgerKind::Real;
    return LedgerKind::Empty;
}

} // namespace schema
