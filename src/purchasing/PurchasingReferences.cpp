#include "purchasing/PurchasingReferences.h"

#include "master/References.h"

namespace purchasing {

void registerReferences(master::ReferenceRegistry& registry) {
    const QString orders = QStringLiteral("órdenes de compra");
    // Told after the documents and the master rows that use the same row.
    registry.add(QStringLiteral("EMPRESAS"),
                 {QStringLiteral("ORDENCOMPRA"), {QStringLiteral("EMPRESA")}, orders, 30});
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
