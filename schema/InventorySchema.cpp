/*
 * Loads the inventory's versioned scripts from the schema resource into an upgrader, and counts
 * the documents whose detail lines have no MOVIMIENTO header.
 */
#include "schema/InventorySchema.h"

#include "schema/SchemaScripts.h"

namespace schema {

std::vector<db::SchemaScript> inventoryScripts() {
    return scriptsIn(QStringLiteral("inventory"));
}

db::SchemaUpgrader inventoryUpgrader() {
    return db::SchemaUpgrader(inventoryScripts());
}

int documentsWithoutHeader(db::Session& session) {
    // DISTINCT on company, type and number counts each headerless document once, however many
    // lines it has.
    return session
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT D.EMPRESA, D.DOCUMENTO, D.CONSECUTIVO "
                               "FROM MOVIMIENTODETALLE D WHERE NOT EXISTS (SELECT 1 FROM MOVIMIENTO M "
                               "WHERE M.EMPRESA = D.EMPRESA AND M.DOCUMENTO = D.DOCUMENTO "
                               "AND M.CONSECUTIVO = D.CONSECUTIVO))"))
        .toInt();
}

} // namespace schema
