#pragma once
// What the summary and slow-mover reports need on top of the golden tests' movements (seedMovements
// in GoldenTest.cpp): company 01's cut-off day 29/02/2024; items 101 and 102 on an inventory account
// that has its expense pair, 103 on one that has none; the issues of company 01 in cost centre 100100,
// one line in 999999 (no row); a direct-consumption type CD with two documents of item 106 (group Q)
// in February, one for supplier 800100200 and one for 800100201, a NIT nobody has, plus a line of
// item 101 (not group Q) that the direct-consumption list leaves out.

#include "platform/db/Session.h"

#include <QDateTime>
#include <vector>

namespace test {

inline void seedSummaryReports(db::Session& s) {
    for (const char* sql : {
             "UPDATE EMPRESAS SET FECHACORTE = '2024-02-29' WHERE EMPRESA = '01'",
             "UPDATE PRODUCTOS SET CUENTACONTABLE = '14350501' WHERE PRODUCTO IN (101, 102)",
             "UPDATE PRODUCTOS SET CUENTACONTABLE = '14359999' WHERE PRODUCTO = 103",
             "UPDATE MOVIMIENTODETALLE SET CENTROCOSTOS = '100100' WHERE EMPRESA = '01' AND DOCUMENTO = 'SA'",
             "UPDATE MOVIMIENTODETALLE SET CENTROCOSTOS = '999999' WHERE EMPRESA = '01' AND DOCUMENTO = 'SA' "
             "AND CONSECUTIVO = 1 AND LINEA = 3",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR) VALUES ('CD', 'CONSUMO DIRECTO', 'R')",
             "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, CUENTACONTABLE) "
             "VALUES (106, 'Q-106', 'Q', 1, 'GUANTES', 'UN', '51959501')",
         })
        s.execute(QString::fromLatin1(sql));
    for (const auto& [numero, dia, nit] :
         std::vector<std::tuple<int, int, double>>{{1, 20, 800100200.0}, {2, 21, 800100201.0}})
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                           "VALUES ('01', 'CD', ?, 1, ?, ?)"),
            {numero, QDateTime(QDate(2024, 2, dia), QTime(11, 0)), nit});
    // CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL, CENTROCOSTOS
    for (const db::Params& line : std::vector<db::Params>{{1, 1, 106, -2.0, 5000.0, "100100"},
                                                          {1, 2, 101, -1.0, 500.0, "100100"},
                                                          {2, 1, 106, -1.0, 2500.0, "999999"}})
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CANTIDAD, SUBTOTAL, CENTROCOSTOS, BODEGA, COSTO) VALUES ('01', 'CD', ?, ?, ?, ?, "
                           "?, ?, 1, 0)"),
            line);
}

} // namespace test
