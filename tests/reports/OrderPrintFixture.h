#pragma once
// The purchase order the order form's golden file shows: order 5 of company 01 against requisition 4
// of cost centre 100100, whose budget of 100,000 has 20,000 asked earlier, 30,000 by requisition 4
// itself and 5,000 later (and 7,000 by the other company); a line of an item that is gone; signed by an
// authoriser who is no third party and approved by a third party. Company 02 has an order 5 of its own
// that must not show.

#include "platform/db/Session.h"

#include <QDateTime>
#include <vector>

namespace test {

inline void seedOrderPrint(db::Session& s) {
    s.execute(QStringLiteral("UPDATE CENTROCOSTOS SET PRESUPUESTO = 100000 WHERE CENTROCOSTO = '100100'"));
    s.execute(
        QStringLiteral("UPDATE PROVEEDORES SET CONTACTO = 'JEFE DE VENTAS', EMAIL = 'ventas@ferreteria.co' "
                       "WHERE NIT = 800100200"));
    s.execute(QStringLiteral(
        "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (7002, 'LUIS COMPRAS', "
        "'2', 'S')"));
    // EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO and one line's SUBTOTAL.
    const std::vector<db::Params> requisitions = {
        {"01", 3, "2024-03-01", "100100", 20000.0},
        {"01", 4, "2024-03-05", "100100", 30000.0},
        {"01", 6, "2024-03-09", "100100", 5000.0},
        {"02", 4, "2024-03-02", "100100", 7000.0},
    };
    for (const db::Params& r : requisitions) {
        s.execute(
            QStringLiteral("INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO, SEDE, "
                           "DIRECCION, TELEFONO, MAIL, OBSERVACIONES) VALUES (?, ?, ?, ?, 'OBRA NORTE', "
                           "'CALLE 10 # 4-20', '555-1234', 'obra@ejemplo.co', 'Material para la placa')"),
            {r.positional()[0], r.positional()[1], r.positional()[2], r.positional()[3]});
        s.execute(QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                                 "CANTIDAD, PRECIOUNIDAD, SUBTOTAL) VALUES (?, ?, 1, 101, 1, ?, ?)"),
                  {r.positional()[0], r.positional()[1], r.positional()[4], r.positional()[4]});
    }
    s.execute(QStringLiteral(
        "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, VENDEDOR, SOLICITADOPOR, "
        "OBESERVACIONES, FECHAENTREGA, SUBTOTAL, DESCUENTO, IVA, FLETES, SEGUROS, NETO, REQUISICION, "
        "CENTROCOSTOS, "
        "CEDULAELABORA, FECHAELABORA, CEDULAAPRUEBA, FECHAAPRUEBA, CCP) VALUES ('01', 5, 800100200, "
        "'2024-03-06', 'PEDRO VENTAS', 'INGENIERA DE OBRA', 'Entregar en horario de oficina', '2024-03-20', "
        "1003.8, 100, 171, 50, 0, 1125, 4, '100100', 7002, '2024-03-06 09:30:00', 800100200, "
        "'2024-03-07 11:00:00', 12)"));
    s.execute(QStringLiteral(
        "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL, REQUISICION) "
        "VALUES ('02', 5, 800100200, '2024-03-06', 77777, 4)"));
    // LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, DESCUENTO, IVA, SUBTOTAL, VALORDESCUENTO, VALORIVA, MASOBS
    const std::vector<db::Params> lines = {
        {1, 101, 3.0, 1.25, 0.0, 0.0, 3.8, 0.0, 0.0, QVariant()},
        {2, 104, 1.0, 1000.0, 10.0, 19.0, 1000.0, 100.0, 171.0, " ROLLO 100 M"},
        {3, 999, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, QVariant()},
    };
    for (const db::Params& l : lines)
        s.execute(
            QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                           "RECIBIDA, PRECIOUNIDAD, DESCUENTO, IVA, SUBTOTAL, VALORDESCUENTO, VALORIVA, "
                           "UNIDADCOMPRA, MASOBS) VALUES ('01', 5, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 'UN', ?)"),
            l);
    s.execute(
        QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                       "SUBTOTAL) VALUES ('02', 5, 1, 102, 9, 77777)"));
}

} // namespace test
