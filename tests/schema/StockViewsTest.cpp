/*
 * Checks the stock and movement views over a small fixed set of movements: three documents of item
 * 5, two entries and one issue, spread over two warehouses and both sides of the company's June 30
 * cut-off date. SetUp writes the company, the item and those movements through the `header` and
 * `line` helpers, and each test reads totals back from the views through `value` or
 * `Session::first`. Extra movements a test adds are written after SetUp's. The last test also asks
 * the database for the plan of the per-item reads and requires an index in it.
 */
#include "platform/db/Statement.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class StockViews : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    // Bound to `tdb`'s session, so `tdb` must stay declared above this member, because members are
    // initialised in declaration order.
    db::Session& s = tdb.session();

    // Writes a movement header for company '01'. The default client 800100 is what the line views
    // later show as NIT.
    void header(const char* doc, int number, int bodega, QDate fecha, double cliente = 800100) {
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                  "VALUES ('01', ?, ?, ?, ?, ?)",
                  {doc, number, bodega, fecha, cliente});
    }
    // Writes one movement line with its unit cost derived as subtotal over quantity: 800 over 10
    // gives 80. A zero quantity stores 0.0 instead of dividing by zero.
    void line(const char* doc, int number, int linea, int producto, double cantidad, double subtotal,
              int bodega) {
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA, COSTO) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?)",
            {doc, number, linea, producto, cantidad, subtotal, bodega, cantidad ? subtotal / cantidad : 0.0});
    }
    double value(const char* sql, const db::Params& p = {}) { return s.scalar(sql, p).toDouble(); }

    void SetUp() override {
        // The cut-off date June 30 is what SALDOSFECHACORTE counts up to.
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE, FECHACORTE) VALUES ('01', 'Uno', ?)",
                  {QDate(2026, 6, 30)});
        // The item's group '01' and account '143505' are what MOVIMIENTOGENERAL1 is expected to
        // carry onto each line.
        s.execute("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, CUENTACONTABLE) "
                  "VALUES ('01-1-5', '01', 1, 5, 'UN', '143505')");
        header("EA", 1, 1, QDate(2026, 1, 10));
        line("EA", 1, 1, 5, 10, 800, 1);
        line("EA", 1, 2, 5, 0, 0, 1); // a zero line still shows in the line views
        header("EA", 2, 2, QDate(2026, 5, 2));
        line("EA", 2, 1, 5, 4, 400, 2);
        header("SA", 1, 1, QDate(2026, 7, 15));
        line("SA", 1, 1, 5, -3, 240, 1); // issues are negative, their value is not
    }
};

TEST_F(StockViews, BalancesAreSumsOfSignedLineQuantities) {
    // Every line of item 5 summed: 10 + 0 + 4 − 3 = 11.
    EXPECT_DOUBLE_EQ(11, value("SELECT SALDO FROM SALDOS WHERE EMPRESA = '01' AND PRODUCTO = 5"));
    // Warehouse 1 holds the January entry and the July issue: 10 − 3 = 7.
    EXPECT_DOUBLE_EQ(
        7, value("SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA = '01' AND PRODUCTO = 5 AND BODEGA = 1"));
    // Warehouse 2 holds only the May entry of 4.
    EXPECT_DOUBLE_EQ(
        4, value("SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA = '01' AND PRODUCTO = 5 AND BODEGA = 2"));
    // Up to the company's cut-off date (June 30): the July issue does not count yet.
    auto cut =
        s.first("SELECT SALDO, ULTIMOMOVIMIENTO FROM SALDOSFECHACORTE WHERE EMPRESA = '01' AND PRODUCTO = 5");
    ASSERT_TRUE(cut);
    // Only the two entries fall on or before June 30: 10 + 4 = 14, and the latest of them is May
    // 2.
    EXPECT_DOUBLE_EQ(14, cut->number("SALDO"));
    EXPECT_EQ(QDate(2026, 5, 2), (*cut)["ULTIMOMOVIMIENTO"].toDateTime().date());
    // Read per document, so the issue document 'SA' shows its own last date, July 15.
    EXPECT_EQ(
        QDate(2026, 7, 15),
        s.scalar("SELECT ULTIMOMOVIMIENTO FROM FECHAULTIMOMOVIMIENTO WHERE EMPRESA = '01' AND PRODUCTO = 5 "
                 "AND DOCUMENTO = 'SA'")
            .toDateTime()
            .date());
}

// Two units in and two out in warehouse 1 on the same day leave its balance at SetUp's 7, while
// both lines keep a positive value of 160.
TEST_F(StockViews, AnEntryAndAnIssueOfTheSameSizeCancelInStockButNotInValue) {
    header("EA", 3, 1, QDate(2026, 8, 1));
    line("EA", 3, 1, 5, 2, 160, 1);
    header("SA", 2, 1, QDate(2026, 8, 1));
    line("SA", 2, 1, 5, -2, 160, 1);
    EXPECT_DOUBLE_EQ(
        7, value("SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA = '01' AND PRODUCTO = 5 AND BODEGA = 1"));
    // Issues carry a negative quantity but their subtotal is stored positive, so no line value in
    // the view may be below zero.
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM MOVIMIENTOGENERAL WHERE SUBTOTAL < 0").toInt());
}

TEST_F(StockViews, LineViewsCarryHeaderDateThirdPartyAndItemClassification) {
    // SetUp's four lines of item 5, the zero-quantity line among them.
    EXPECT_EQ(4, s.scalar("SELECT COUNT(*) FROM MOVIMIENTOGENERAL WHERE PRODUCTO = 5").toInt())
        << "zero line included";
    auto r =
        s.first("SELECT FECHA, NIT, GRUPO, SUBGRUPO, CUENTA FROM MOVIMIENTOGENERAL1 WHERE DOCUMENTO = 'EA' "
                "AND CONSECUTIVO = 2");
    ASSERT_TRUE(r);
    EXPECT_EQ(QDate(2026, 5, 2), (*r)["FECHA"].toDateTime().date());
    EXPECT_DOUBLE_EQ(800100, r->number("NIT"));
    EXPECT_EQ(QStringLiteral("01"), r->text("GRUPO"));
    EXPECT_EQ(QStringLiteral("143505"), r->text("CUENTA"));
    // Entries before a date, in every warehouse: the basis of a line's cost.
    auto cost = s.first(
        "SELECT SUM(CANTIDAD) SALDO, SUM(SUBTOTAL) VALOR FROM MOVIMIENTOGENERALBODEGA WHERE EMPRESA = "
        "'01' AND FECHA < ? AND PRODUCTO = 5 AND CANTIDAD > 0",
        {QDate(2026, 7, 1)});
    // Entries before July 1 in both warehouses: 10 + 4 units worth 800 + 400.
    EXPECT_DOUBLE_EQ(14, cost->number("SALDO"));
    EXPECT_DOUBLE_EQ(1200, cost->number("VALOR"));
}

// Three scans of the same barcode in warehouse 1 are counted as three units.
TEST_F(StockViews, CountedQuantityIsTheNumberOfScannedUnits) {
    for (int i = 0; i < 3; ++i)
        s.execute(
            "INSERT INTO TOMAINVENTARIO (EMPRESA, BODEGA, CODIGOBARRAS, PRODUCTO) VALUES ('01', 1, '77', 5)");
    EXPECT_DOUBLE_EQ(3, value("SELECT SALDO FROM SALDOSINVENTARIOS WHERE EMPRESA = '01' AND PRODUCTO = 5"));
}

// The per-item stock and cost reads run on every line post; they must reach the lines through an
// index, never by scanning the whole line table.
TEST_F(StockViews, PerItemReadsUseTheLineIndex) {
    // The reads below take parameters only, so their plans do not depend on the rows in the
    // database.
    const char* statements[] = {
        "SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA = ? AND PRODUCTO = ? AND BODEGA = ?",
        "SELECT SALDO FROM SALDOS WHERE EMPRESA = ? AND PRODUCTO = ?",
        "SELECT SUM(CANTIDAD), SUM(SUBTOTAL) FROM MOVIMIENTOGENERALBODEGA WHERE EMPRESA = ? AND FECHA < ? "
        "AND PRODUCTO = ? AND CANTIDAD > 0",
        "SELECT MAX(CONSECUTIVO) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ?",
        "SELECT MAX(LINEA) FROM MOVIMIENTODETALLE WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?",
    };
    for (const char* sql : statements) {
        db::Statement st(s, sql);
        const QString plan = st.plan();
        // In a Firebird plan, NATURAL marks a full scan of a table.
        EXPECT_FALSE(plan.contains("NATURAL")) << sql << "\n" << plan.toStdString();
        // ORDER is also accepted, since a plan that reads through an index in key order shows
        // ORDER instead of INDEX.
        EXPECT_TRUE(plan.contains("INDEX") || plan.contains("ORDER")) << sql << "\n" << plan.toStdString();
    }
}

} // namespace
