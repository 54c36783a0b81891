// Loading a purchase order's pending lines into the document that receives it.

#include "movements/OrderLoading.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using movements::OrderLoading;

class Orders : public ::testing::Test {
  protected:
    // The statements run in the listed order because the detail rows name companies, products,
    // orders and headers inserted before them.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'CONSTRUCTORA')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'ACEROS')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, ORDENCOMPRA) "
                 "VALUES ('EN', 'ENTRADA POR ORDEN', 'S', 'C', 'S')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, ORDENCOMPRA) "
                 "VALUES ('EO', 'OTRA ENTRADA POR ORDEN', 'S', 'C', 'S')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE) "
                 "VALUES ('01-1-7', '01', 1, 7, 'UN', 'UN', 'VARILLA')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE) "
                 "VALUES ('01-1-8', '01', 1, 8, 'UN', 'UN', 'ALAMBRE')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, CENTROCOSTOS) VALUES ('01', 12, "
                 "860, '100')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 12, 1, 7, 10, 0, 500, 'UN')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 12, 2, 8, 5, 5, 90, 'UN')",
                 // Four of the ten were received before by a document of another receiving type.
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, "
                 "ORDENCOMPRASALIDA, "
                 "STATUS, TASA) VALUES ('01', 'EO', 1, 1, '2026-02-01', 860, 12, 'C', 1)",
                 "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
                 "CANTIDAD, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'EO', 1, 1, 7, 1, 4, 500, 2000)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, "
                 "ORDENCOMPRASALIDA, "
                 "STATUS, TASA) VALUES ('01', 'EN', 1, 1, '2026-02-03', 860, 12, 'G', 1)",
             })
            tdb.session().execute(QString::fromLatin1(sql));
    }
    // A member of the fixture, so each test starts from its own database and a change made by one
    // test never reaches another.
    test::TestDatabase tdb;
    // The header every test loads into or asks about; in SetUp its ORDENCOMPRASALIDA points at
    // order 12.
    const movements::HeaderKey receipt{QStringLiteral("01"), QStringLiteral("EN"), 1};
};

// In the default mode only item 7 is loaded. Its quantity is 6, the 10 ordered less the 4 the EO
// receipt already took, and it is priced at the order's 500, so the line subtotal is 6 × 500 =
// 3000. The header's subtotal becomes the same 3000, and its status moves from G to L.
TEST_F(Orders, PendingLinesComeInWithWhatIsStillToReceive) {
    auto& s = tdb.session();
    movements::LineRules rules(s);
    const auto result = OrderLoading::loadPending(s, rules, receipt);
    EXPECT_EQ(result.loaded, 1);
    // The streamed text shows every refusal joined by '|' when the list is not empty.
    EXPECT_TRUE(result.refused.isEmpty()) << result.refused.join(QLatin1Char('|')).toStdString();
    const auto line =
        s.first(QStringLiteral("SELECT PRODUCTO, CANTIDAD, PRECIOUNIDAD, CENTROCOSTOS, UNIDADCOMPRA, "
                               "SUBTOTAL FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EN'"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->at(0).toInt(), 7);
    EXPECT_EQ(line->at(1).toDouble(), 6.0);
    EXPECT_EQ(line->at(2).toDouble(), 500.0);
    // The cost centre is copied from the order header, which is '100'.
    EXPECT_EQ(line->at(3).toString(), QStringLiteral("100"));
    EXPECT_EQ(line->at(4).toString(), QStringLiteral("UN"));
    EXPECT_EQ(line->at(5).toDouble(), 3000.0);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'EN'")).toString(),
              QStringLiteral("L"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT SUBTOTAL FROM MOVIMIENTO WHERE DOCUMENTO = 'EN'")).toDouble(),
              3000.0);
}

// In the OrderReceived mode the pending quantity is the order line's CANTIDAD less its own
// RECIBIDA: 10 − 3 = 7. The 4 from the EO receipt does not count, and no cost centre is set.
TEST_F(Orders, TheDirectSaleVariantTakesWhatTheOrderHasNotMarkedReceivedWithoutCostCentre) {
    auto& s = tdb.session();
    // The order says 3 of the 10 arrived; the earlier receipt of 4 is not asked.
    s.execute(QStringLiteral("UPDATE ORDENCOMPRADETALLE SET RECIBIDA = 3 WHERE LINEA = 1"));
    movements::LineRules rules(s);
    const auto result =
        OrderLoading::loadPending(s, rules, receipt, {}, movements::PendingFrom::OrderReceived);
    EXPECT_EQ(result.loaded, 1);
    const auto line = s.first(
        QStringLiteral("SELECT CANTIDAD, CENTROCOSTOS FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EN'"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->at(0).toDouble(), 7.0);
    // The cost centre stays NULL rather than taking the order's '100'.
    EXPECT_TRUE(line->at(1).isNull());
}

// When every order line is marked fully received, no line is loaded, yet the header still moves to
// status L.
TEST_F(Orders, AnOrderFullyReceivedLoadsNothingButTheStatusMoves) {
    auto& s = tdb.session();
    s.execute(QStringLiteral("UPDATE ORDENCOMPRADETALLE SET RECIBIDA = CANTIDAD"));
    movements::LineRules rules(s);
    EXPECT_EQ(OrderLoading::loadPending(s, rules, receipt).loaded, 0);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'EN'")).toString(),
              QStringLiteral("L"));
}

// The header is pointed at order 13, which does not exist. orderExists reports false, and
// loadPending throws LineRefused with the Spanish message.
TEST_F(Orders, AMissingOrderIsRefusedAndNothingChanges) {
    auto& s = tdb.session();
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET ORDENCOMPRASALIDA = 13 WHERE DOCUMENTO = 'EN'"));
    movements::LineRules rules(s);
    EXPECT_FALSE(OrderLoading::orderExists(s, receipt));
    try {
        OrderLoading::loadPending(s, rules, receipt);
        // This line is reached only when loadPending returns instead of throwing.
        FAIL() << "no refusal";
    } catch (const movements::LineRefused& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Orden de Compra No Existe"));
    }
    // The status is still G, which shows the refusal came before any change to the header.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'EN'")).toString(),
              QStringLiteral("G"));
}

// The hint at the quantity of a receipt: the order's purchase unit against the line's unit.
TEST_F(Orders, TheQuantityOfAReceiptHintsAtTheOrdersPurchaseUnit) {
    // unitHint returns text only when the order line for the item has a purchase unit that differs
    // from the unit given.
    auto& s = tdb.session();
    s.execute(QStringLiteral("UPDATE ORDENCOMPRADETALLE SET UNIDADCOMPRA = 'CJ' WHERE LINEA = 1"));
    EXPECT_EQ(OrderLoading::unitHint(s, receipt, 7, QStringLiteral("UN")),
              QStringLiteral("Convertir de CJ a UN"));
    EXPECT_EQ(OrderLoading::unitHint(s, receipt, 7, QStringLiteral("CJ")), QString());
    // Item 8 is bought in UN, the same unit as asked, so the hint is empty.
    EXPECT_EQ(OrderLoading::unitHint(s, receipt, 8, QStringLiteral("UN")), QString());
    EXPECT_EQ(OrderLoading::unitHint(s, receipt, 9, QStringLiteral("UN")), QString()); // not on the order
    // With no order on the header there is no order line to compare, so even item 7 with UN gives
    // an empty hint.
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET ORDENCOMPRASALIDA = NULL WHERE DOCUMENTO = 'EN'"));
    EXPECT_EQ(OrderLoading::unitHint(s, receipt, 7, QStringLiteral("UN")), QString());
}

} // namespace
