// The windows the movement subsystem opens for its own call points: "Validar" and "Ejecute Pasar" of
// the remission transfer, "Validar" and "Ordenar" of the production order.

#include "movements/ui/MovementServices.h"
#include "platform/db/Session.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "support/InvoiceFixture.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using movements::HeaderKey;

// Every test starts from the seeded invoice sale plus a few more rows: a remission type RM and
// remission 4 in warehouse 1 with two lines, product 101 at quantity -2 and product 102 at
// quantity -1. A PRODUCTOSSUB row ties product 103 to subproduct 101 with quantity 2.
class LineUtilityWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = tdb.session();
        test::seedInvoiceSale(s);
        for (const char* sql : {
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('RM', 'REMISION', 'R', "
                 "'V')",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
                 "TASA) "
                 "VALUES ('01', 'RM', 4, 1, '2024-03-01', 860512347, 'C', 1)",
                 "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
                 "CANTIDAD, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'RM', 4, 1, 101, 1, -2, 1000, 2000)",
                 "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
                 "CANTIDAD, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'RM', 4, 2, 102, 1, -1, 2500, 2500)",
                 "INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE, CANTIDAD) VALUES (103, 101, 'A', "
                 "2)",
             })
            s.execute(QString::fromLatin1(sql));
    }
    // Counts detail lines of one document code over every company and consecutive, so RM counts
    // both lines of remission 4.
    int lines(const char* documento) {
        return tdb.session()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = ?"),
                    {QString::fromLatin1(documento)})
            .toInt();
    }
    // Members are built in declaration order, so the database must come before context, which
    // takes its session, and context before services, which takes context.
    test::TestDatabase tdb;
    report::Registry reports;
    ui::WindowContext context{tdb.session(), reports};
    movements::MovementServices services{context};
    // Collects every message the windows show while the fixture lives; the first test checks the
    // whole list.
    ui::ScopedRecordingMessages messages;
    // Key of the invoice both windows act on; the first test reads its STATUS back from MOVIMIENTO
    // as FV 1250.
    const HeaderKey invoice{QStringLiteral("01"), QStringLiteral("FV"), 1250};
};

TEST_F(LineUtilityWindows, ValidarListsTheRemissionAndEjecutePasarMovesIt) {
    // The first lambda acts on the dialog the second one opens; moved is what the second lambda
    // returns, the result of transferRemissions.
    const bool moved = test::withModal(
        [&](QDialog& d) {
            EXPECT_EQ(QStringLiteral("Translado de Remisiones a Facturas"), d.windowTitle());
            // "Ejecute Pasar" before "Validar" moves nothing.
            test::click(d, "btnPasar");
            // Both RM lines are still there, and this early press shows the single message checked
            // at the end.
            EXPECT_EQ(2, lines("RM"));
            auto* types = d.findChild<QComboBox*>(QStringLiteral("cmbDocumento"));
            // Choosing RM fills the remission number with 4, the number passed to
            // transferRemissions.
            types->setCurrentIndex(types->findData(QStringLiteral("RM")));
            EXPECT_EQ(QStringLiteral("4"), d.findChild<QLineEdit*>(QStringLiteral("edtRemision"))->text());
            test::click(d, "btnValidar");
            auto* grid = d.findChild<QTableWidget*>(QStringLiteral("grdLineas"));
            // Column 1 holds the product and column 3 the quantity with its stored sign, so the
            // first row reads 101 and -2.
            ASSERT_EQ(2, grid->rowCount());
            EXPECT_EQ(QStringLiteral("101"), grid->item(0, 1)->text());
            EXPECT_EQ(QStringLiteral("-2"), grid->item(0, 3)->text());
            // The second press moves both lines: afterwards RM has none and invoice 1250 has
            // STATUS L.
            test::click(d, "btnPasar");
        },
        [&] { return services.transferRemissions(invoice, 4, {}, nullptr); });
    EXPECT_TRUE(moved);
    EXPECT_EQ(0, lines("RM"));
    EXPECT_EQ(QStringLiteral("L"),
              tdb.session()
                  .scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'FV' AND "
                                         "CONSECUTIVO = 1250"))
                  .toString());
    EXPECT_EQ(QStringList{QStringLiteral("La remisión no tiene líneas")}, messages->shown);
}

TEST_F(LineUtilityWindows, ValidarListsTheComponentsAndOrdenarAddsThem) {
    const int before = lines("FV");
    const bool ordered = test::withModal(
        [&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("edtProducto"))->setText(QStringLiteral("103"));
            // Product 103 has one PRODUCTOSSUB row, subproduct 101 at quantity 2, so the grid
            // lists one component. Ordering 3 adds one invoice line, read back as LINEA 4 with
            // quantity -6, that is 3 × 2 with a minus sign.
            d.findChild<QLineEdit*>(QStringLiteral("edtCantidad"))->setText(QStringLiteral("3"));
            test::click(d, "btnValidar");
            EXPECT_EQ(1, d.findChild<QTableWidget*>(QStringLiteral("grdComponentes"))->rowCount());
            test::click(d, "btnOrdenar");
        },
        [&] { return services.productionOrder(invoice, {}, nullptr); });
    EXPECT_TRUE(ordered);
    EXPECT_EQ(before + 1, lines("FV"));
    EXPECT_EQ(-6, tdb.session()
                      .scalar(QStringLiteral("SELECT CANTIDAD FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV' "
                                             "AND CONSECUTIVO = 1250 AND LINEA = 4"))
                      .toDouble());
}

} // namespace
