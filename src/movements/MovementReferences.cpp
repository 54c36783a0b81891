#include "movements/MovementReferences.h"

#include "master/References.h"

namespace movements {

void registerReferences(master::ReferenceRegistry& registry) {
    const QString headers = QStringLiteral("documentos de inventario");
    const QString lines = QStringLiteral("líneas de documentos");
    // A stored header is the first use told of a company; a line's unit or cost centre is told after
    // the master rows that use it.
    registry.add(QStringLiteral("EMPRESAS"),
                 {QStringLiteral("MOVIMIENTO"), {QStringLiteral("EMPRESA")}, headers, 10});
    registry.add(QStringLiteral("BODEGAS"),
                 {QStringLiteral("MOVIMIENTO"), {QStringLiteral("BODEGA")}, headers, 10});
    registry.add(QStringLiteral("DOCUMENTOS"),
                 {QStringLiteral("MOVIMIENTO"), {QStringLiteral("DOCUMENTO")}, headers, 10});
    registry.add(QStringLiteral("UNIDADES"),
                 {QStringLiteral("MOVIMIENTODETALLE"),
                  {QStringLiteral("UNIDADMOVIMIENTO"), QStringLiteral("UNIDADCOMPRA")},
                  lines,
                  40});
    registry.add(QStringLiteral("CENTROCOSTOS"),
                 {QStringLiteral("MOVIMIENTODETALLE"), {QStringLiteral("CENTROCOSTOS")}, lines, 20});
    // Items and third parties: lines and headers first, then the point-of-sale copies.
    const QString pos = QStringLiteral("ventas del punto de venta");
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("MOVIMIENTODETALLE"), {QStringLiteral("PRODUCTO")}, lines, 10});
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("POSMOVIMIENTODETALLE"), {QStringLiteral("PRODUCTO")}, pos, 20});
    registry.add(QStringLiteral("PROVEEDORES"),
                 {QStringLiteral("MOVIMIENTO"), {QStringLiteral("CLIENTE")}, headers, 10});
    registry.add(QStringLiteral("PROVEEDORES"),
                 {QStringLiteral("POSMOVIMIENTO"), {QStringLiteral("CLIENTE")}, pos, 20});
    // The physical count: its cards name a company and a unit, its scans a company and a warehouse.
    const QString cards = QStringLiteral("tarjetas de inventario");
    const QString scans = QStringLiteral("tomas de inventario");
    registry.add(QStringLiteral("EMPRESAS"),
                 {QStringLiteral("TARJETASINVENTARIO"), {QStringLiteral("EMPRESA")}, cards, 40});
    registry.add(QStringLiteral("EMPRESAS"),
                 {QStringLiteral("TOMAINVENTARIO"), {QStringLiteral("EMPRESA")}, scans, 40});
    registry.add(QStringLiteral("UNIDADES"),
                 {QStringLiteral("TARJETASINVENTARIO"), {QStringLiteral("UNIDAD")}, cards, 60});
    registry.add(QStringLiteral("BODEGAS"),
                 {QStringLiteral("TOMAINVENTARIO"), {QStringLiteral("BODEGA")}, scans, 40});
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("TARJETASINVENTARIO"), {QStringLiteral("PRODUCTO")}, cards, 30});
    registry.add(QStringLiteral("PRODUCTOS"),
                 {QStringLiteral("TOMAINVENTARIO"), {QStringLiteral("PRODUCTO")}, scans, 30});
}

} // namespace movements
