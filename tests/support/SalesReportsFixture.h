#pragma once
// Sales of March 2024 for the movement, tax and commission reports, every figure worked out by hand.
// Company 01, type VT "VENTAS MOSTRADOR" (a sales type asking for cost centres), seller ANA 700100:
//   VT 1  05/03 customer 900111 invoice 5001, "5" %: item 201 1 x 1,000 less 10 % (VALORDESCUENTO 100) at
//         19 % (VAT 171), item 202 2 x 500 at 5 % (VAT 50); header 2,000 less 100, RETENCION 25.
//   VT 2  10/03 customer 900999 (no third-party row) invoice 5002, " 5 " %: item 203 0.4 x 2,500 exempt,
//         item 204 1 x 2,000 at 16 % (VAT 320) in cost centre 999999 (no row); header 3,000.
//   VT 3  31/03 15:30 customer 900222, seller 700999 (no row), invoice 5003, "N/A" %: item 299 (no row)
//         3 x 1,000 at 19 % (VAT 570); header 3,000, RETENCION 30.
//   VT 5  15/03 customer 900333, "150" %: item 202 4 x 500 at 5 % (VAT 100); header 2,000.
//   VT 6  01/04: after the period.
// Company 02: VT 4 12/03 customer 900111, "7" %: item 201 5 x 1,000 at 19 %.
// Entries EA 10 (company 01, 01/03): item 201 10 at 600 and item 203 0 x 0 (a centre of zeros, 300400).
// Referrals: 900222's PADRE is 900111, 900333's PADRE is 900222 (900111's "Nieto").
// Point of sale POS 1 (company 01, 31/03 18:00): item 201 1 x 1,000 at 19 %.
// A second type "VENTAS MOSTRADOR" VT2 with no documents, named like VT.

#include "platform/db/Session.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace test {

inline void seedSalesReports(db::Session& s) {
    for (const char* sql : {
             "UPDATE OR INSERT INTO EMPRESAS (EMPRESA, NOMBRE, IVA) VALUES ('01', 'EMPRESA DE DEMOSTRACION "
             "S.A.S.', 19) MATCHING (EMPRESA)",
             "UPDATE OR INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'SUCURSAL NORTE') MATCHING "
             "(EMPRESA)",
             "UPDATE OR INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (1, 'TORNILLERIA') MATCHING "
             "(SUBGRUPO)",
             "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CENTROCOSTOS) VALUES "
             "('EA', "
             "'ENTRADA DE ALMACEN', 'S', 'E', 'N') MATCHING (DOCUMENTO)",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CENTROCOSTOS) VALUES ('VT', "
             "'VENTAS MOSTRADOR', 'R', 'V', 'S')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CENTROCOSTOS) VALUES ('VT2', "
             "'VENTAS MOSTRADOR', 'R', 'V', 'N')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('POS', 'PUNTO DE VENTA', "
             "'R', "
             "'V')",
             "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('300300', 'VENTAS NORTE', "
             "'01')",
             "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('300400', 'BODEGA SUR', '01')",
             "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, DIRECCION, TELEFONO, EMAIL) VALUES (700100, '3', "
             "'ANA VENDEDORA', 'CALLE 5', '555-01', 'ana@demo.co')",
             "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, DIRECCION, TELEFONO) VALUES (900111, '1', 'CLIENTE "
             "UNO', "
             "'CARRERA 1', '555-11')",
             "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, PADRE) VALUES (900222, '2', 'CLIENTE HIJO', 900111)",
             "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, PADRE) VALUES (900333, '3', 'CLIENTE NIETO', 900222)",
         })
        s.execute(QString::fromUtf8(sql));
    const auto insert = [&](const char* sql, const std::vector<db::Params>& rows) {
        for (const db::Params& row : rows)
            s.execute(QString::fromUtf8(sql), row);
    };
    insert("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, REFERENCIA, UNIDAD, VALORIVA, "
           "PRECIOCOMPRA, CUENTACONTABLE, AUTOR) VALUES (?, ?, ?, 1, ?, ?, 'UN', ?, ?, ?, ?)",
           {{201, "PA-201", "PA", "CUADERNO", "CU-1", 19.0, 600.0, "143505", "NORMA"},
            {202, "PA-202", "PA", "LAPIZ", "LA-1", 5.0, 300.0, "143510", QVariant()},
            {203, "LI-203", "LI", "LIBRO", "LI-1", 0.0, 1500.0, "143510", "AUTOR UNO"},
            {204, "IM-204", "IM", "IMPORTADO", "IM-1", 16.0, 1200.0, "143505", QVariant()}});
    const auto at = [](int month, int day, int hour = 0, int minute = 0) {
        return QDateTime(QDate(2024, month, day), QTime(hour, minute));
    };
    // EMPRESA, DOCUMENTO, CONSECUTIVO, FECHA, CLIENTE, VENDEDOR, FACTURA, SOLICITADOPOR, SUBTOTAL, DESCUENTO,
    // IVA, RETENCION
    insert(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, VENDEDOR, FACTURA, "
        "SOLICITADOPOR, SUBTOTAL, DESCUENTO, IVA, RETENCION, STATUS) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, "
        "?, ?, "
        "?, 'C')",
        {{"01", "VT", 1, at(3, 5), 900111.0, 700100.0, 5001, "5", 2000.0, 100.0, 221.0, 25.0},
         {"01", "VT", 2, at(3, 10), 900999.0, 700100.0, 5002, " 5 ", 3000.0, 0.0, 320.0, QVariant()},
         {"01", "VT", 3, at(3, 31, 15, 30), 900222.0, 700999.0, 5003, "N/A", 3000.0, 0.0, 570.0, 30.0},
         {"01", "VT", 5, at(3, 15), 900333.0, 700100.0, 5005, "150", 2000.0, 0.0, 100.0, QVariant()},
         {"01", "VT", 6, at(4, 1), 900111.0, 700100.0, 5006, "5", 1000.0, 0.0, 190.0, 10.0},
         {"02", "VT", 4, at(3, 12), 900111.0, 700100.0, 9001, "7", 5000.0, 0.0, 950.0, QVariant()},
         {"01", "EA", 10, at(3, 1), 800200300.0, QVariant(), 77, QVariant(), 6000.0, 0.0, 0.0, QVariant()}});
    // EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CENTROCOSTOS, CANTIDAD, PRECIOUNIDAD, DESCUENTO (%),
    // VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, COSTO
    insert("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CENTROCOSTOS, "
           "CANTIDAD, PRECIOUNIDAD, DESCUENTO, VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, COSTO, BODEGA, "
           "UNIDADMOVIMIENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'UN')",
           {{"01", "EA", 10, 1, 201, "300300", 10.0, 600.0, 0.0, 0.0, 0.0, 0.0, 6000.0, 600.0},
            {"01", "EA", 10, 2, 203, "300400", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
            {"01", "VT", 1, 1, 201, "300300", -1.0, 1000.0, 10.0, 100.0, 19.0, 171.0, 1000.0, 600.0},
            {"01", "VT", 1, 2, 202, "300300", -2.0, 500.0, 0.0, 0.0, 5.0, 50.0, 1000.0, 300.0},
            {"01", "VT", 2, 1, 203, QVariant(), -0.4, 2500.0, 0.0, 0.0, 0.0, 0.0, 1000.0, 1500.0},
            {"01", "VT", 2, 2, 204, "999999", -1.0, 2000.0, 0.0, 0.0, 16.0, 320.0, 2000.0, 1200.0},
            {"01", "VT", 3, 1, 299, "300300", -3.0, 1000.0, 0.0, 0.0, 19.0, 570.0, 3000.0, 700.0},
            {"01", "VT", 5, 1, 202, "300300", -4.0, 500.0, 0.0, 0.0, 5.0, 100.0, 2000.0, 300.0},
            {"01", "VT", 6, 1, 201, "300300", -1.0, 1000.0, 0.0, 0.0, 19.0, 190.0, 1000.0, 600.0},
            {"02", "VT", 4, 1, 201, "300300", -5.0, 1000.0, 0.0, 0.0, 19.0, 950.0, 5000.0, 600.0}});
    s.execute(
        QStringLiteral("INSERT INTO POSMOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, "
                       "FACTURA) VALUES ('01', 'POS', 1, 1, ?, 900111, 88)"),
        {at(3, 31, 18, 0)});
    s.execute(QStringLiteral(
        "INSERT INTO POSMOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
        "CANTIDAD, PRECIOUNIDAD, VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL) VALUES ('01', 'POS', "
        "1, 1, 201, -1, 1000, 0, 19, 190, 1000)"));
}

} // namespace test
