// The item catalogue of one company: the balance less today's sales of that company, the reorder hint,
// the searches as bound values, last purchases and movements in the company, and the wish list.

#include "master/Catalogue.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A fixed day makes every date below relative to it, so "today's sales" and the age of each
// purchase are the same on every run whatever the clock says.
const QDate kToday(2026, 5, 20);

// Each test gets a fresh database, and `s` refers into it. `tdb` is declared before `s`, so it is
// built first and `s` binds to a live session.
class CatalogueTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    void SetUp() override {
        // Two companies are seeded, so every expectation below can show that rows of the other
        // company are left out.
        for (const char* e : {"01", "02"})
            s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES (?, ?)", {e, e});
        s.execute(
            "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, TELEFONO) VALUES (800, '1', 'FERRETERIA', '555')");
        // PRODUCTO, NOMBRE, MINIMO, MAXIMO
        for (const auto& [p, name, min, max] : {std::tuple{1, "TUERCA 1/2' ZINC", 10.0, 50.0},
                                                {2, "TUERCA 3/4", 0.0, 0.0},
                                                {3, "ARANDELA", 1.0, 5.0}})
            s.execute(
                "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, CANTIDADMINIMA, "
                "CANTIDADMAXIMA) VALUES (?, ?, 'FE', 1, ?, 'UN', ?, ?)",
                {p, QStringLiteral("C-%1").arg(p), name, min, max});
        // Company 02's rows come first in SALDOS: the catalogue of 01 must not take them.
        line("02", "EA", 1, 1, 100, QDateTime(kToday.addDays(-5), QTime(0, 0)));
        // Company 01 gets 12 units of item 1 thirty days back, and item 3 gets 2 units 400 days
        // back. Item 2 has no movement at all.
        line("01", "EA", 1, 1, 12, QDateTime(kToday.addDays(-30), QTime(0, 0)));
        line("01", "EA", 2, 3, 2, QDateTime(kToday.addDays(-400), QTime(0, 0)));
        // `sale` always sells item 1. Company 01 sells 3 today and 1 yesterday. Company 02 sells 7
        // today, and that must not reach 01's "sales today".
        sale("01", 1, 3, QDateTime(kToday, QTime(17, 30)));
        sale("01", 2, 1, QDateTime(kToday.addDays(-1), QTime(12, 0))); // yesterday
        sale("02", 3, 7, QDateTime(kToday, QTime(9, 0)));              // another company
    }
    // Writes one header and one line at warehouse 1, with CLIENTE 800 matching the seeded
    // supplier. SUBTOTAL is quantity × 10, the same 10 given as PRECIOUNIDAD.
    void line(const char* empresa, const char* doc, int n, int producto, double q, const QDateTime& when) {
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                  "VALUES (?, ?, ?, 1, ?, 800)",
                  {empresa, doc, n, when});
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, PRECIOUNIDAD, BODEGA) VALUES (?, ?, ?, 1, ?, ?, ?, 10, 1)",
            {empresa, doc, n, producto, q, q * 10});
    }
    // A point-of-sale ticket with one line. The quantity sold is stored in CANTIDADRECIBIDA.
    void sale(const char* empresa, int n, double q, const QDateTime& when) {
        s.execute("INSERT INTO POSMOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES (?, "
                  "'POS', ?, 1, ?)",
                  {empresa, n, when});
        s.execute("INSERT INTO POSMOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                  "CANTIDADRECIBIDA) VALUES (?, 'POS', ?, 1, 1, ?)",
                  {empresa, n, q});
    }
};

TEST_F(CatalogueTest, BalancesAndSalesAreTheChosenCompanys) {
    EXPECT_EQ(QStringLiteral("01"), master::Catalogue::firstCompany(s));
    master::Catalogue catalogue(s, QStringLiteral("01"), kToday);
    const auto rows = catalogue.page({}, 0, 10);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(3.0, rows[0].ventasHoy);
    EXPECT_EQ(9.0, rows[0].saldo); // 12 in, 3 sold today; yesterday's sale is in no balance here
    // 41 is MAXIMO 50 less the balance 9, shown because 9 is below MINIMO 10. Item 2 has minimum
    // and maximum 0, and item 3's balance 2 is not below its minimum 1, so both hints are empty.
    EXPECT_EQ(QStringLiteral("Pedir (41.00)"), rows[0].pedir);
    EXPECT_EQ(QString(), rows[1].pedir);
    // Item 3's entry is 400 days old but still counts in the balance. Age only limits the last
    // purchases.
    EXPECT_EQ(2.0, rows[2].saldo);
    EXPECT_EQ(QString(), rows[2].pedir);
    // Each row gives one value per label, so the grid's columns and headings stay in step.
    EXPECT_EQ(16, rows[0].values().size());
    EXPECT_EQ(16, master::Catalogue::labels().size());
    // Paged by number.
    const auto second = catalogue.page({}, 1, 1);
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(2, second[0].producto);
}

TEST_F(CatalogueTest, SearchesAreBoundValues) {
    master::Catalogue catalogue(s, QStringLiteral("01"), kToday);
    struct Case {
        master::CatalogueSearch search;
        std::vector<qint64> found;
    };
    // The name prefix with an apostrophe finds only item 1. "TUERCA" finds items 1 and 2. "%"
    // finds nothing, so it is matched as a literal character, not as a wildcard. The second search
    // field alone, 3, finds item 3.
    const Case cases[] = {
        {{QStringLiteral("TUERCA 1/2' Z"), {}}, {1}},
        {{QStringLiteral("TUERCA"), {}}, {1, 2}},
        {{QStringLiteral("%"), {}}, {}},
        {{{}, 3}, {3}},
    };
    for (const Case& c : cases) {
        std::vector<qint64> found;
        for (const auto& row : catalogue.page(c.search, 0, 10))
            found.push_back(row.producto);
        // The name prefix is printed on failure to tell the cases apart. It is empty for the last
        // case.
        EXPECT_EQ(c.found, found) << c.search.nameStart.toStdString();
    }
}

TEST_F(CatalogueTest, PurchasesKardexAndTheWishList) {
    master::Catalogue catalogue(s, QStringLiteral("01"), kToday);
    // Item 1 was bought by both companies, but only 01's entry thirty days back is returned.
    const auto purchases = catalogue.lastPurchases(1);
    ASSERT_EQ(1u, purchases.size()); // company 02's purchase is not this catalogue's
    EXPECT_EQ(QStringLiteral("FERRETERIA"), purchases[0].proveedor);
    EXPECT_TRUE(catalogue.lastPurchases(3).empty()); // older than 360 days
    // Only company 01's entry line appears. Company 02's line for the same item is not counted.
    ASSERT_EQ(1u, catalogue.kardex(1).size());

    // Setting a supplier on item 1 and a quantity on item 3 each add one item to the wish list, so
    // 2 are pending until `clearOrders` empties it.
    catalogue.setSupplier(1, purchases[0].nit);
    catalogue.setQuantity(3, 4.0);
    EXPECT_EQ(2, catalogue.pendingOrders());
    EXPECT_EQ(QStringLiteral("2 productos con pedido"), master::Catalogue::pendingText(2));
    catalogue.clearOrders();
    EXPECT_EQ(0, catalogue.pendingOrders());
}

} // namespace
