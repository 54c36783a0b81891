#pragma once
// Requisitions, purchase orders and their receipts for the order follow-up reports, on top of the
// golden tests' items (101-105, 105 of group Q) and supplier 800100200, every figure checked by hand.
// Company 01:
//   Requisition 1 (01/03/2024): 101 x 100 at 12.5, 102 x 5 at 18,000, 105 x 10 at 1, 999 (no item) x 2.
//   Requisition 2 (10/03/2024): 103 x 20 at 1,500, 104 x 6 at 900.
//   Order 1 (02/03, supplier 800100200, requisition 1, freight 50): 101 x 60 at 12.5 (40 received),
//     102 x 5 at 18,000 with 19 % VAT (RECIBIDA empty), 105 x 10 at 1 (0 received).
//   Order 2 (15/03 at 23:30, supplier 999 not registered, requisition 1): 101 x 40 received in full,
//     999 (no item, so no group) x 2 at 100.
//   Order 3 (20/02, requisition 2): annulled, a line of 103 at 0.
//   Receipts of type EN (receives against orders): EN 1 05/03 for order 1, 101 x 40; EN 2 16/03 for
//   order 2, 101 x 40. EA 20 names order 1 too (102 x 1) but its type does not receive orders.
// Company 02: requisition 1 (05/03): 101 x 7; order 1 (05/03, requisition 1): 101 x 7, 104 x 6, nothing
//   received; EN 1 for its order 1: 101 x 3.

#include "platform/db/Session.h"

#include <QString>
#include <QStringList>
#include <map>

namespace test {

inline void seedPurchaseOrders(db::Session& s) {
    for (const char* sql : {
             "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ORDENCOMPRA) VALUES ('EN', "
             "'ENTRADA POR ORDEN DE COMPRA', 'S', 'S') MATCHING (DOCUMENTO)",
             "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 1, '2024-03-01')",
             "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 2, '2024-03-10')",
             "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('02', 1, '2024-03-05')",
             "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION, SUBTOTAL, "
             "DESCUENTO, "
             "IVA, FLETES, SEGUROS, NETO) VALUES ('01', 1, 800100200, '2024-03-02', 1, 90760, 0, 17100, 50, "
             "0, "
             "107910)",
             "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION, SUBTOTAL, "
             "DESCUENTO, "
             "IVA, NETO) VALUES ('01', 2, 999, '2024-03-15 23:30:00', 1, 700, 0, 0, 700)",
             "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION, SUBTOTAL, NETO) "
             "VALUES ('01', 3, 800100200, '2024-02-20', 2, 0, 0)",
             "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION, SUBTOTAL, NETO) "
             "VALUES ('02', 1, 800100200, '2024-03-05', 1, 5484, 5484)",
         })
        s.execute(QString::fromLatin1(sql));
    // EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, SUBTOTAL
    const std::vector<db::Params> requested = {
        {"01", 1, 1, 101, 100.0, 12.5, 1250.0},   {"01", 1, 2, 102, 5.0, 18000.0, 90000.0},
        {"01", 1, 3, 105, 10.0, 1.0, 10.0},       {"01", 1, 4, 999, 2.0, 100.0, 200.0},
        {"01", 2, 1, 103, 20.0, 1500.0, 30000.0}, {"01", 2, 2, 104, 6.0, 900.0, 5400.0},
        {"02", 1, 1, 101, 7.0, 12.0, 84.0}};
    for (const db::Params& r : requested)
        s.execute(QStringLiteral(
                      "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                      "PRECIOUNIDAD, SUBTOTAL, UNIDADCOMPRA) VALUES (?, ?, ?, ?, ?, ?, ?, 'UN')"),
                  r);
    // EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, PRECIOUNIDAD, SUBTOTAL, IVA, VALORIVA,
    // remark
    const std::vector<db::Params> ordered = {
        {"01", 1, 1, 101, 60.0, 40.0, 12.5, 750.0, 0.0, 0.0, "ENTREGA PARCIAL"},
        {"01", 1, 2, 102, 5.0, QVariant(), 18000.0, 90000.0, 19.0, 17100.0, QVariant()},
        {"01", 1, 3, 105, 10.0, 0.0, 1.0, 10.0, 0.0, 0.0, QVariant()},
        {"01", 2, 1, 101, 40.0, 40.0, 12.5, 500.0, 0.0, 0.0, QVariant()},
        {"01", 2, 2, 999, 2.0, 0.0, 100.0, 200.0, 0.0, 0.0, QVariant()},
        {"01", 3, 1, 103, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, QVariant()},
        {"02", 1, 1, 101, 7.0, 0.0, 12.0, 84.0, 0.0, 0.0, QVariant()},
        {"02", 1, 2, 104, 6.0, 0.0, 900.0, 5400.0, 0.0, 0.0, QVariant()}};
    for (const db::Params& r : ordered)
        s.execute(
            QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                           "RECIBIDA, PRECIOUNIDAD, SUBTOTAL, IVA, VALORIVA, OBESERVACIONES, VALORDESCUENTO, "
                           "UNIDADCOMPRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'UN')"),
            r);
    // EMPRESA, DOCUMENTO, CONSECUTIVO, FECHA, ORDENCOMPRASALIDA, PRODUCTO, CANTIDAD, PRECIOUNIDAD
    const std::vector<db::Params> received = {{"01", "EN", 1, "2024-03-05", 1, 101, 40.0, 12.5},
                                              {"01", "EN", 2, "2024-03-16", 2, 101, 40.0, 12.5},
                                              {"01", "EA", 20, "2024-03-06", 1, 102, 1.0, 18000.0},
                                              {"02", "EN", 1, "2024-03-07", 1, 101, 3.0, 12.0}};
    for (const db::Params& r : received) {
        const auto& v = r.positional();
        s.execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                                 "ORDENCOMPRASALIDA, CLIENTE) VALUES (?, ?, ?, 1, ?, ?, 800100200)"),
                  {v[0], v[1], v[2], v[3], v[4]});
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "BODEGA, CANTIDAD, CANTIDADRECIBIDA, PRECIOUNIDAD, SUBTOTAL, COSTO) "
                           "VALUES (?, ?, ?, 1, ?, 1, ?, ?, ?, ?, ?)"),
            {v[0], v[1], v[2], v[5], v[6], v[6], v[7], v[6].toDouble() * v[7].toDouble(), v[7]});
    }
}

// The golden tests' parameters of the follow-up reports, which read seedPurchaseOrders.
inline const std::map<QString, QStringList> kPurchaseOrderReportParameters = {
    {QStringLiteral("ordenes-pendientes"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-15")}},
    {QStringLiteral("ordenes-pendientes-consumo"), {QStringLiteral("EMPRESA=01"), QStringLiteral("ORDEN=P")}},
    {QStringLiteral("ordenes-compra"), {QStringLiteral("EMPRESA=01"), QStringLiteral("ORDEN=N")}},
    {QStringLiteral("ordenes-compra-producto"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-15")}},
    {QStringLiteral("comite-sin-orden"), {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHA=2024-03-01")}},
    {QStringLiteral("requisiciones-vs-ordenes"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("ordenes-vs-entradas"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("costo-promedio-fecha"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHA=2024-02-29")}},
};

} // namespace test
