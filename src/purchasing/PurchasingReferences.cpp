#include "purchasing/PurchasingReferences.h"

#include "master/References.h"

namespace purchasing {

void registerReferences(master::ReferenceRegistry& registry) {
    const QString orders = QStringLiteral("órdenes de compra");
    // Told after the documents and the master rows that use the same row.
    registry.add(QStringLiteral("EMPRESAS"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("EMPRESA")}, orders, 30});
    // A requisition names its company through the lead of its key. The cost centre, the items, units
    // and quoted suppliers its rows name have no index of their own yet, and a check without one
    // would read the whole table.
    registry.add(
        QStringLiteral("EMPRESAS"),
        {QStringLiteral("COMITECOMPRAS"), {QStringLiteral("EMPRESA")}, QStringLiteral("requisiciones"), 30});
    registry.add(QStringLiteral("CENTROCOSTOS"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("CENTROCOSTOS")}, orders, 30});
    registry.add(QStringLiteral("UNIDADES"),
                 {QStringLiteral("ORDENCOMPRADETALLE"), {QStringLiteral("UNIDADCOMPRA")}, orders, 50});
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("ORDENCOMPRADETALLE"), {QStringLiteral("PRODUCTO")}, orders, 40});
    registry.add(QStringLiteral("PROVEEDORES"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("PROVEEDOR")}, orders, 30});
}

} // namespace purchasing
