/*
 * Lists, for each master table, the purchasing tables and columns whose rows name one of its rows,
 * each with a Spanish label and a number passed to the registry. Each add call only records an
 * entry in the registry.
 */
#include "purchasing/PurchasingReferences.h"

#include "master/References.h"

namespace purchasing {

void registerReferences(master::ReferenceRegistry& registry) {
    // One label shared by every ORDENCOMPRA and ORDENCOMPRADETALLE entry.
    const QString orders = QStringLiteral("órdenes de compra");
    // Told after the documents and the master rows that use the same row.
    registry.add(QStringLiteral("EMPRESAS"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("EMPRESA")}, orders, 30});
    // A requisition names its company through the lead of its key; the cost centre, items, units and
    // quoted suppliers through the indexes of 017_requisition_reference_indexes.sql.
    registry.add(
        QStringLiteral("EMPRESAS"),
        {QStringLiteral("COMITECOMPRAS"), {QStringLiteral("EMPRESA")}, QStringLiteral("requisiciones"), 30});
    registry.add(QStringLiteral("CENTROCOSTOS"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("CENTROCOSTOS")}, orders, 30});
    const QString requisitions = QStringLiteral("requisiciones");
    // The requisition keeps its cost centre in CENTROCOSTO and the order in CENTROCOSTOS, so each
    // entry names its own column.
    registry.add(QStringLiteral("CENTROCOSTOS"),
                 {QStringLiteral("COMITECOMPRAS"), {QStringLiteral("CENTROCOSTO")}, requisitions, 30});
    registry.add(
        QStringLiteral("UNIDADES"),
        {QStringLiteral("COMITECOMPRASDETALLE"), {QStringLiteral("UNIDADCOMPRA")}, requisitions, 50});
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("COMITECOMPRASDETALLE"), {QStringLiteral("PRODUCTO")}, requisitions, 40});
    // COMITECOMPRASDETALLEP is registered under both PRODUCTOS and PROVEEDORES, each through its
    // own column.
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("COMITECOMPRASDETALLEP"), {QStringLiteral("PRODUCTO")}, requisitions, 40});
    registry.add(QStringLiteral("PROVEEDORES"),
                 {QStringLiteral("COMITECOMPRASDETALLEP"), {QStringLiteral("PROVEEDOR")}, requisitions, 30});
    // Units and items of order lines are registered alongside those of requisition lines.
    registry.add(QStringLiteral("UNIDADES"),
                 {QStringLiteral("ORDENCOMPRADETALLE"), {QStringLiteral("UNIDADCOMPRA")}, orders, 50});
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("ORDENCOMPRADETALLE"), {QStringLiteral("PRODUCTO")}, orders, 40});
    registry.add(QStringLiteral("PROVEEDORES"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("PROVEEDOR")}, orders, 30});
}

} // namespace purchasing
