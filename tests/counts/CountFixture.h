/*
 * Sets up, on a fresh TestDatabase, the companies, warehouses 1 and 2, cost centre CC1, two
 * groups, three document types and six items, then books a movement history. SALDOS therefore
 * starts from known balances. Tests inherit the fixture next to the gtest base and work through s,
 * item, header, line, saldo and rows. ES 1 is booked before the period closes at 2025-01-31, so
 * the later March documents and the closed January both feed the balances. Company 02 numbers its
 * own ES 1 apart from company 01's.
 */
#pragma once
// Two companies with a few items and a history whose balances the count works from. Company 01: item
// 1 holds 10, item 2 went in and out (0), item 3 holds 4, item 4 holds 2.5 (partly in a closed
// period), item 99 has lines but no longer exists, item 100 exists and never moved; company 02:
// item 1 holds 7. Types ES adds, SA removes, XN moves nothing.

#include "movements/StockPeriods.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

namespace test {

class CountFixture {
  public:
    // tdb must stay declared before s, which binds to its session during member initialisation.
    TestDatabase tdb;
    db::Session& s = tdb.session();

    CountFixture() {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, TELEFONOS) VALUES ('01', 'ALMACENES UNO', '555 "
                 "0101')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, TELEFONOS) VALUES ('02', 'ALMACENES DOS', '555 "
                 "0202')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (2, 'SEGUNDA')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES ('CC1', 'ALMACEN')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('A', 'ASEO')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('B', 'BEBIDAS')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('ES', 'ENTRADA "
                 "SOBRANTES', 'S', 'I')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('SA', 'SALIDA "
                 "FALTANTES', 'R', 'I')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('XN', 'SIN CANTIDAD', "
                 "'N', 'I')",
             })
            s.execute(QString::fromUtf8(sql));
        // Item 100 and item 5 never move here. Tests that need item 5 stocked add ES 3 themselves.
        item(1, "A001", "JABON", "UN", 1200, 800, "7701");
        item(2, "A002", "DETERGENTE", "KG", 5000, 3000, "7702");
        item(3, "B001", "AGUA", "UN", 900, 500.5, "7703");
        item(4, "B002", "JUGO", "LT", 2500, 1000, "7704");
        item(100, "B100", "GASEOSA", "UN", 1500, 700, "7800");
        item(5, "A005", "ESCOBA", "UN", 9000, 4000, "7705");

        // Booked and then closed, so item 4's 2.0 units from January plus 0.5 units in ES 2 make
        // its 2.5.
        header("ES", 1, QDateTime(QDate(2025, 1, 10), QTime(0, 0)));
        line("ES", 1, 1, 4, 2.0);
        line("ES", 1, 2, 2, 5.0);
        movements::StockPeriods(s).close(QDate(2025, 1, 31));
        header("ES", 2, QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
        line("ES", 2, 1, 1, 10.0);
        line("ES", 2, 2, 3, 4.0);
        line("ES", 2, 3, 4, 0.5);
        // Item 99 is given movement lines but no PRODUCTOS row.
        line("ES", 2, 4, 99, 3.0);
        header("SA", 1, QDateTime(QDate(2025, 3, 6), QTime(0, 0)));
        // The quantity carries the sign. Item 2's 5 in and −5 out leave it at 0, while the
        // subtotal is the absolute 500.
        line("SA", 1, 1, 2, -5.0);
        header("ES", 1, QDateTime(QDate(2025, 3, 5), QTime(0, 0)), "02");
        line("ES", 1, 1, 1, 7.0, "02");
    }

    // The group is the first letter of the code; the subgroup is always 1. The stocking unit
    // equals the unit, and the reference is "REF-" plus the item number.
    void item(int producto, const char* codigo, const char* nombre, const char* unidad, double valorUnidad,
              double promedio, const char* barras) {
        s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, REFERENCIA, UNIDAD, "
                  "UNIDADALMACEN, VALORUNIDAD, VALORPROMEDIO, CODIGOBARRAS) VALUES (?, ?, ?, 1, ?, ?, ?, ?, "
                  "?, ?, ?)",
                  {producto, codigo, QString::fromLatin1(codigo).left(1), nombre,
                   QStringLiteral("REF-%1").arg(producto), unidad, unidad, valorUnidad, promedio, barras});
    }
    // Headers always use warehouse 1. The date is a QVariant so a QDateTime can be bound.
    void header(const char* doc, int number, const QVariant& fecha, const char* empresa = "01") {
        s.execute(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES (?, ?, ?, 1, ?)",
            {empresa, doc, number, fecha});
    }
    // The cost is fixed at 100 and the subtotal is |quantity| × 100, so −5 gives 500.
    void line(const char* doc, int number, int linea, int producto, double cantidad,
              const char* empresa = "01") {
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA, COSTO) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 100)",
            {empresa, doc, number, linea, producto, cantidad, std::abs(cantidad) * 100});
    }
    double saldo(const char* empresa, int producto) {
        return s.scalar("SELECT SALDO FROM SALDOS WHERE EMPRESA = ? AND PRODUCTO = ?", {empresa, producto})
            .toDouble();
    }
    QStringList rows(const char* sql) { return rowsAsText(s, QString::fromUtf8(sql)); }
};

} // namespace test
