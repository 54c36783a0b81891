#pragma once
// A valued budget of 2025 with its consumption, for the budget reports; every figure worked out by hand.
//
// Company 01, plan of kind 24 (fortnights; periods 3 and 4 are February, period 5, 1-15 March, has no
// month). Items FE-301 (group FE, sub-group 1), EL-303 (EL, 10), FE-302 (FE, 1), E2-304 (FE, 1: first
// character E like EL-303, its group FE) and XX-999 (no item row). VALOR is VALORINCREMENTADO - 100, so
// a report reading the base value shows it.
//   100100 ADMINISTRACION: FE-301 10 x 1,000 in periods 3 and 4, 5 x 500 in period 5, and a line of
//          quantity 0 valued 777 in period 6; EL-303 50 x 1,000 in period 3; XX-999 2 x 300 in period 4.
//   100200 OBRA TORRE SUR: FE-302 and E2-304 with every quantity 0 (a cost centre whose budget is 0).
// Consumption of company 01 (type SA charges cost centres; numbers from 11, beside the documents a test
// may already have):
//   SA 11 05/02: FE-301 -11 x 1,100 and EL-303 -5 x 100 in 100100, a return of FE-301 +2 (not an issue),
//               FE-301 -1 without cost centre.
//   SA 12 28/02 15:30: FE-301 -9 x 900 in 100100.
//   SA 13 20/01: FE-302 -4 x 200 in 100200.
//   SA 14 03/03: item 399 (no item row) -1 x 70 in 100100.
//   DP 11 10/02: FE-301 -100 x 99,999 in 100100 (type DP, never consumption).
//   FV 11 12/02: FE-301 -3 x 450 carrying cost centre 01 (a sale: its type charges no cost centre).
// Company 02, plan of kind 12: FE-301 1 x 999 in 200100, period 3; SA 11 06/02 FE-301 -7 x 700 in 200100.
// Purchase orders of company 01 (numbers from 21):
//   OC 21 28/02 15:30: FE-301 11 x 1,100.   OC 22 10/02: EL-303 5 x 100 and FE-302 4 x 200.
//   OC 23 01/03: FE-301 3 x 300.            OC 24 20/02: item 399 (no item row) 1 x 70.
//   OC 25 18/02: item 398 annulled (quantity and value 0: no purchase, no row).
// Company 02: OC 21 20/02: FE-301 7 x 700.
//
// Fortnight 4 of company 01 (16-28 February): 100100 real 900 against 1,300, year to date 2,100 against
// 3,300; 100200 real 0 against 0, year to date 200 against 0. February: FE-301 real 20 units 2,000
// against 20 units 2,000; EL-303 5 units 100 against 50 units 1,000. Purchases in fortnight 4: FE-301
// 1,100 against 1,000, 399 70 against 0, XX-999 0 against 300 (1,170 against 1,300); year to date 1,470
// against 3,300.

#include "budget/BudgetCalendar.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

namespace test {

inline void seedBudgetReports(db::Session& s) {
    for (const char* sql : {
             "UPDATE OR INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'EMPRESA DE DEMOSTRACION "
             "S.A.S.') "
             "MATCHING (EMPRESA)",
             "UPDATE OR INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'SUCURSAL NORTE') MATCHING "
             "(EMPRESA)",
             "UPDATE OR INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('FE', 'FERRETERIA') MATCHING (GRUPO)",
             "UPDATE OR INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('EL', 'ELECTRICOS') MATCHING (GRUPO)",
             "UPDATE OR INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (1, 'TORNILLERIA') MATCHING "
             "(SUBGRUPO)",
             "UPDATE OR INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (10, 'CABLES') MATCHING (SUBGRUPO)",
             "UPDATE OR INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'UNIDAD') MATCHING (UNIDAD)",
             "UPDATE OR INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('100100', "
             "'ADMINISTRACION', '01') MATCHING (CENTROCOSTO)",
             "UPDATE OR INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('100200', "
             "'OBRA TORRE SUR', '01') MATCHING (CENTROCOSTO)",
             "UPDATE OR INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('200100', "
             "'OBRA PUENTE NORTE', '02') MATCHING (CENTROCOSTO)",
             "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, CENTROCOSTOS) VALUES ('SA', 'SALIDA DE "
             "ALMACEN', 'S') MATCHING (DOCUMENTO)",
             "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, CENTROCOSTOS) VALUES ('DP', 'DEVOLUCION "
             "PROVEEDOR', 'S') MATCHING (DOCUMENTO)",
             "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, CENTROCOSTOS) VALUES ('FV', 'FACTURA DE "
             "VENTA', 'N') MATCHING (DOCUMENTO)",
         })
        s.execute(QString::fromUtf8(sql));
    const auto insert = [&](const char* sql, const std::vector<db::Params>& rows) {
        for (const db::Params& row : rows)
            s.execute(QString::fromUtf8(sql), row);
    };
    insert(
        "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, REFERENCIA, UNIDAD, VALORUNIDAD) "
        "VALUES (?, ?, ?, ?, ?, ?, 'UN', ?)",
        {{301, "FE-301", "FE", 1, "CEMENTO GRIS", "CG-50", 100.0},
         {302, "FE-302", "FE", 1, "ARENA", "AR-1", 50.0},
         {303, "EL-303", "EL", 10, "CABLE 14", "C-14", 20.0},
         {304, "E2-304", "FE", 1, "PUNTILLA", "P-2", 10.0}});

    // Calendars: company 01 fortnightly with period 5 in no month, company 02 monthly.
    insert("INSERT INTO PRESUPUESTOPLAN (EMPRESA, ANO, ITEM) VALUES (?, 2025, ?)", {{"01", 24}, {"02", 12}});
    for (const auto& [empresa, kind] : std::vector<std::pair<QString, int>>{{"01", 24}, {"02", 12}})
        for (const budget::Period& p : budget::BudgetCalendar::generate(2025, kind))
            s.execute(
                QStringLiteral(
                    "INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, FECHAFINAL, "
                    "PERIODOQUINCENAL, PERIODOMENSUAL, TRIMESTRE) VALUES (?, 2025, ?, ?, ?, ?, ?, ?)"),
                {empresa, p.item, QDateTime(p.start, QTime(0, 0)), QDateTime(p.end, QTime(0, 0)), p.fortnight,
                 empresa == QLatin1String("01") && p.item == 5 ? QVariant() : QVariant(p.month), p.quarter});

    // Budget lines: every period of each budgeted pair, quantity and value where given.
    struct Pair {
        const char* empresa;
        const char* centro;
        const char* codigo;
        int periods;
        std::map<int, std::pair<double, double>> figures; // period: quantity, VALORINCREMENTADO
    };
    const Pair pairs[] = {
        {"01", "100100", "FE-301", 24, {{3, {10, 1000}}, {4, {10, 1000}}, {5, {5, 500}}, {6, {0, 777}}}},
        {"01", "100100", "EL-303", 24, {{3, {50, 1000}}}},
        {"01", "100100", "XX-999", 24, {{4, {2, 300}}}},
        {"01", "100200", "FE-302", 24, {}},
        {"01", "100200", "E2-304", 24, {}},
        {"02", "200100", "FE-301", 12, {{3, {1, 999}}}},
    };
    for (const Pair& p : pairs)
        for (int item = 1; item <= p.periods; ++item) {
            const auto f = p.figures.find(item);
            const double quantity = f == p.figures.end() ? 0 : f->second.first;
            const double value = f == p.figures.end() ? 0 : f->second.second;
            s.execute(
                QStringLiteral("INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                               "VALORUNIDAD, VALOR, VALORINCREMENTADO, CANTIDADREAL, VALORREAL) "
                               "VALUES (?, 2025, ?, ?, ?, ?, 100, ?, ?, 0, 0)"),
                {QString::fromLatin1(p.empresa), QString::fromLatin1(p.centro), QString::fromLatin1(p.codigo),
                 item, quantity, value == 0 ? 0.0 : value - 100, value});
        }

    insert("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES (?, ?, ?, 1, ?)",
           {{"01", "SA", 11, QDateTime(QDate(2025, 2, 5), QTime(0, 0))},
            {"01", "SA", 12, QDateTime(QDate(2025, 2, 28), QTime(15, 30))},
            {"01", "SA", 13, QDateTime(QDate(2025, 1, 20), QTime(0, 0))},
            {"01", "SA", 14, QDateTime(QDate(2025, 3, 3), QTime(0, 0))},
            {"01", "DP", 11, QDateTime(QDate(2025, 2, 10), QTime(0, 0))},
            {"01", "FV", 11, QDateTime(QDate(2025, 2, 12), QTime(0, 0))},
            {"02", "SA", 11, QDateTime(QDate(2025, 2, 6), QTime(0, 0))}});
    // EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL, CENTROCOSTOS
    insert(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, CANTIDAD, "
        "SUBTOTAL, CENTROCOSTOS) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)",
        {{"01", "SA", 11, 1, 301, -11.0, 1100.0, "100100"},
         {"01", "SA", 11, 2, 303, -5.0, 100.0, "100100"},
         {"01", "SA", 11, 3, 301, 2.0, 200.0, "100100"},
         {"01", "SA", 11, 4, 301, -1.0, 100.0, QVariant()},
         {"01", "SA", 12, 1, 301, -9.0, 900.0, "100100"},
         {"01", "SA", 13, 1, 302, -4.0, 200.0, "100200"},
         {"01", "SA", 14, 1, 399, -1.0, 70.0, "100100"},
         {"01", "DP", 11, 1, 301, -100.0, 99999.0, "100100"},
         {"01", "FV", 11, 1, 301, -3.0, 450.0, "01"},
         {"02", "SA", 11, 1, 301, -7.0, 700.0, "200100"}});
    insert("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA) VALUES (?, ?, 800100200, ?)",
           {{"01", 21, QDateTime(QDate(2025, 2, 28), QTime(15, 30))},
            {"01", 22, QDateTime(QDate(2025, 2, 10), QTime(0, 0))},
            {"01", 23, QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
            {"01", 24, QDateTime(QDate(2025, 2, 20), QTime(0, 0))},
            {"01", 25, QDateTime(QDate(2025, 2, 18), QTime(0, 0))},
            {"02", 21, QDateTime(QDate(2025, 2, 20), QTime(0, 0))}});
    // EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL
    insert("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
           "PRECIOUNIDAD, SUBTOTAL, UNIDADCOMPRA) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 'UN')",
           {{"01", 21, 1, 301, 11.0, 1100.0},
            {"01", 22, 1, 303, 5.0, 100.0},
            {"01", 22, 2, 302, 4.0, 200.0},
            {"01", 23, 1, 301, 3.0, 300.0},
            {"01", 24, 1, 399, 1.0, 70.0},
            {"01", 25, 1, 398, 0.0, 0.0},
            {"02", 21, 1, 301, 7.0, 700.0}});
}

} // namespace test
