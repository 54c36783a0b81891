// What the documents that receive a purchase order read of it and write back to it.

#include "purchasing/PurchaseOrders.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using purchasing::PurchaseOrders;

// Checks the `PurchaseOrders` calls that receiving documents use on a purchase order: whether an
// order exists, its supplier, its lines still pending, and the writes back of received quantities
// and closed status. The seed puts order 12 in both company 01 and company 02, so every read and
// write must be limited to company 01. The pending-lines test depends on the seeded row order and
// on mixed RECIBIDA values. The receipt test first calls `setReceived`, then `close`, and checks
// that company 02's rows keep their values after each step.
class OrderTables : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (860, 'ACEROS', 'VIA 40')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, CENTROCOSTOS) VALUES ('01', 12, "
                 "860, "
                 "'100')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR) VALUES ('02', 12, 999)",
                 // Line 3 comes before line 1 in the table; line 2 is received whole; line 4 was never
                 // marked; line 5 is another item of another company's order.
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, UNIDADCOMPRA, DESCUENTO) VALUES ('01', 12, 3, 9, 8, 2, 40, 'KG', 5)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 12, 1, 7, 10, 0, 500, 'UN')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 12, 2, 8, 5, 5, 90, 'UN')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD) "
                 "VALUES ('01', 12, 4, 7, 1, 500)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA) "
                 "VALUES ('02', 12, 1, 7, 4, 0)",
             })
            s().execute(QString::fromLatin1(sql));
    }
    db::Session& s() { return tdb.session(); }
    QVariant value(const char* sql) { return s().scalar(QString::fromLatin1(sql)); }
    test::TestDatabase tdb;
    const QString company = QStringLiteral("01");
};

TEST_F(OrderTables, AnOrderIsFoundWithItsSupplierInItsCompanyOnly) {
    // Order 12 exists in company 01; order 13 exists nowhere, and company 03 has no orders at all.
    EXPECT_TRUE(PurchaseOrders::exists(s(), company, 12));
    EXPECT_FALSE(PurchaseOrders::exists(s(), company, 13));
    EXPECT_FALSE(PurchaseOrders::exists(s(), QStringLiteral("03"), 12));

    const auto supplier = PurchaseOrders::supplier(s(), company, 12);
    ASSERT_TRUE(supplier);
    EXPECT_EQ(supplier->nit.toDouble(), 860.0);
    EXPECT_EQ(supplier->direccion.toString(), QStringLiteral("VIA 40"));
    // A supplier that is not registered still comes with the order, without an address.
    const auto unknown = PurchaseOrders::supplier(s(), QStringLiteral("02"), 12);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->nit.toDouble(), 999.0);
    EXPECT_FALSE(unknown->direccion.isValid());
    // A missing order gives an empty result rather than a supplier.
    EXPECT_FALSE(PurchaseOrders::supplier(s(), company, 13));
}

TEST_F(OrderTables, PendingLinesAreThoseNotFullyReceivedInLineOrderWithTheOrdersCostCentre) {
    const auto lines = PurchaseOrders::pendingLines(s(), company, 12);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].linea, 1);
    EXPECT_EQ(lines[0].producto, 7);
    EXPECT_EQ(lines[0].cantidad, 10.0);
    EXPECT_EQ(lines[0].recibida, 0.0);
    EXPECT_EQ(lines[0].precioUnidad, 500.0);
    EXPECT_EQ(lines[0].unidadCompra, QStringLiteral("UN"));
    EXPECT_EQ(lines[0].centroCostos, QStringLiteral("100"));
    EXPECT_EQ(lines[1].linea, 3);
    EXPECT_EQ(lines[1].recibida, 2.0);
    EXPECT_EQ(lines[1].descuento, 5.0);
    EXPECT_EQ(lines[1].unidadCompra, QStringLiteral("KG"));
    EXPECT_EQ(lines[2].linea, 4); // nothing marked received yet
    EXPECT_EQ(lines[2].recibida, 0.0);
    EXPECT_TRUE(PurchaseOrders::pendingLines(s(), company, 13).empty());
}

TEST_F(OrderTables, AReceiptMarksItsItemsReceivedAndClosesTheOrder) {
    // The map goes from item to quantity; item 9's null QVariant writes NULL rather than a number.
    PurchaseOrders::setReceived(s(), company, 12, {{7, 6.0}, {9, QVariant()}});
    // Every line of item 7 of this order takes the quantity; the other company's order keeps its own.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ORDENCOMPRADETALLE WHERE EMPRESA = '01' AND PRODUCTO = 7 "
                    "AND RECIBIDA = 6")
                  .toInt(),
              2);
    EXPECT_EQ(value("SELECT RECIBIDA FROM ORDENCOMPRADETALLE WHERE EMPRESA = '02'").toDouble(), 0.0);
    EXPECT_TRUE(value("SELECT RECIBIDA FROM ORDENCOMPRADETALLE WHERE PRODUCTO = 9").isNull());
    // Item 8 is not in the map, so its line keeps its 5.
    EXPECT_EQ(value("SELECT RECIBIDA FROM ORDENCOMPRADETALLE WHERE PRODUCTO = 8").toDouble(), 5.0);

    PurchaseOrders::close(s(), company, 12);
    EXPECT_EQ(value("SELECT STATUS FROM ORDENCOMPRA WHERE EMPRESA = '01'").toString(), QStringLiteral("C"));
    // Closing company 01's order 12 leaves company 02's order 12 with no status.
    EXPECT_TRUE(value("SELECT STATUS FROM ORDENCOMPRA WHERE EMPRESA = '02'").isNull());
}

} // namespace
