// The re-posting, cost-of-sales and inflation-adjustment windows, offscreen: a failed document listed
// in the re-posting grid while the rest are posted, a replacement declined that keeps the voucher, and
// an adjustment's lines shown.

#include "accounting/LedgerFixture.h"
#include "accounting/ui/TFrmAjustesPorInflacion.h"
#include "accounting/ui/TFrmContabilidadCostoVentas.h"
#include "accounting/ui/TFrmMovimientoRecontabilizar.h"
#include "platform/db/Session.h"
#include "platform/ui/Messages.h"
#include "support/ProgramContext.h"
#include "support/RowsAsText.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The ledger lambda captures the fixture by reference, so the context must not outlive `f`.
ui::WindowContext contextOf(test::LedgerFixture& f) {
    ui::WindowContext c = test::windowContext(f.inventory());
    c.ledger = [&f]() -> db::Session& { return f.ledger(); };
    return c;
}

// A missing child is recorded as a test failure, and null is returned. Callers that use the result
// directly would then dereference null.
template <typename T> T* child(QWidget& w, const char* name) {
    auto* found = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

TEST(BatchWindows, TheRepostingGridListsAFailedDocumentAndTheRestArePosted) {
    test::LedgerFixture f;
    // Only document type and number are set; the company and the other fields come from
    // `DocHeader`'s defaults.
    for (int n : {1, 2, 3}) {
        test::DocHeader h;
        h.documento = QStringLiteral("ZFV");
        h.numero = n;
        f.document(h, {{.producto = 1, .subtotal = 1000, .valorIva = 190}});
    }
    f.ledger().execute("CREATE EXCEPTION NO_DOS 'el dos no se contabiliza'");
    // The trigger refuses any line of voucher 2, so that document can write nothing at all.
    f.ledger().execute("CREATE TRIGGER REFUSE_DOS FOR MOVIMIENTOCONTABLE BEFORE INSERT AS BEGIN "
                       "IF (NEW.NUMEROCOMPROBANTE = 2) THEN EXCEPTION NO_DOS; END");
    ui::ScopedRecordingMessages messages;
    accounting::TFrmMovimientoRecontabilizar w(contextOf(f), QStringLiteral("ZFV"));
    EXPECT_EQ("Recontabilizar Documentos", w.windowTitle());
    // An invalid final number shows one message and writes no voucher.
    child<QLineEdit>(w, "edtHasta")->setText("doce");
    child<QPushButton>(w, "btnProcesar")->click();
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_TRUE(messages->shown[0].startsWith("Nùmero Final debe ser un número entero"))
        << messages->shown[0].toStdString();
    EXPECT_EQ(0, f.ledger().scalar("SELECT COUNT(*) FROM COMPROBANTECONTABLE").toInt());

    child<QLineEdit>(w, "edtHasta")->setText("3");
    child<QPushButton>(w, "btnProcesar")->click();
    auto* grid = child<QTableWidget>(w, "grid");
    ASSERT_EQ(3, grid->rowCount());
    EXPECT_EQ("Ok!", grid->item(0, 7)->text());
    // Column 7 of the grid holds each document's result text.
    EXPECT_TRUE(grid->item(1, 7)->text().startsWith("Error: ")) << grid->item(1, 7)->text().toStdString();
    EXPECT_TRUE(grid->item(1, 7)->text().contains("el dos no se contabiliza"));
    EXPECT_EQ("Ok!", grid->item(2, 7)->text());
    EXPECT_EQ("Documento 3 de 3", child<QLabel>(w, "lblProgreso")->text());
    EXPECT_EQ("Documentos 3: contabilizados 2, con error 1", child<QLabel>(w, "lblResumen")->text());
    // Vouchers 1 and 3 exist but the count is 2, so voucher 2 was never written.
    EXPECT_EQ(QStringList{"1|3"},
              test::rowsAsText(f.ledger(), "SELECT MIN(NUMEROCOMPROBANTE), "
                                           "MAX(NUMEROCOMPROBANTE) FROM COMPROBANTECONTABLE"));
    EXPECT_EQ(2, f.ledger().scalar("SELECT COUNT(*) FROM COMPROBANTECONTABLE").toInt());
}

TEST(BatchWindows, NoToTheReplacementKeepsTheVoucher) {
    test::LedgerFixture f;
    f.inventory().execute(
        "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('FV', 'VENTA', 'V', 'R')");
    // An average cost of 10 on a sale of two units on 2026-03-31 gives the first voucher. The
    // window is opened for that date.
    f.inventory().execute("UPDATE PRODUCTOS SET VALORPROMEDIO = 10");
    f.inventory().execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                          "VALUES ('ZC', 'FV', 1, 1, '2026-03-31 15:30', 900)");
    f.inventory().execute(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
        "BODEGA) VALUES ('ZC', 'FV', 1, 1, 1, -2, 1)");
    ui::ScopedRecordingMessages messages;
    accounting::TFrmContabilidadCostoVentas w(contextOf(f), nullptr, QDate(2026, 3, 31));
    EXPECT_EQ("Asiento Para Contabilidad Ventas Diarias", w.windowTitle());
    EXPECT_EQ("CI", child<QLineEdit>(w, "edtTipoComprobante")->text());
    child<QPushButton>(w, "btnContabilizar")->click();
    ASSERT_EQ(2, child<QTableWidget>(w, "grid")->rowCount());
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join("|").toStdString();
    // `ledgerState` is a snapshot compared after the declined replacement to show nothing changed.
    const QStringList before = f.ledgerState();

    f.inventory().execute("UPDATE PRODUCTOS SET VALORPROMEDIO = 20");
    // A false answer declines the replacement. The prompt names voucher CI 20260331, whose number
    // matches the date's digits.
    messages->answers = {false};
    child<QPushButton>(w, "btnContabilizar")->click();
    EXPECT_EQ(QStringList{"El comprobante CI 20260331 de la empresa ZC ya existe (2 líneas). ¿Reemplazarlo?"},
              messages->shown);
    EXPECT_EQ(before, f.ledgerState());
    EXPECT_EQ("No se reemplazó el comprobante: no se escribió nada", child<QLabel>(w, "statusText")->text());

    messages->answers = {true};
    child<QPushButton>(w, "btnContabilizar")->click();
    // After the replacement is accepted, every ledger value is 40, that is 2 units at the new
    // average of 20.
    EXPECT_EQ(QStringList{"40"},
              test::rowsAsText(f.ledger(), "SELECT DISTINCT VALOR FROM MOVIMIENTOCONTABLE"));
}

TEST(BatchWindows, AnAdjustmentShowsItsLines) {
    test::LedgerFixture f;
    auto& s = f.inventory();
    s.execute(
        "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('ZAI', 'AJUSTES', 'E', 'S')");
    s.execute("UPDATE PRODUCTOS SET AJUSTAINFLACION = 'S' WHERE PRODUCTO = 1");
    s.execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('ZC', 'ZAI', 1, 1, "
        "'2026-01-10')");
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, "
              "BODEGA) VALUES ('ZC', 'ZAI', 1, 1, 1, 5, 1000000, 1)");
    ui::ScopedRecordingMessages messages;
    accounting::TFrmAjustesPorInflacion w(contextOf(f), QStringLiteral("ZC"), QStringLiteral("ZAI"), nullptr,
                                          QDate(2026, 3, 31));
    EXPECT_EQ("Ajustes Por Inflacion", w.windowTitle());
    // A zero percentage is refused with a message and nothing is adjusted.
    child<QLineEdit>(w, "edtPorcentaje")->setText("0");
    child<QPushButton>(w, "btnAjustar")->click();
    EXPECT_EQ(QStringList{"Porcentaje Ajustes Por Inflacion debe ser un número mayor que 0: \"0\""},
              messages->shown);
    messages->shown.clear();
    child<QLineEdit>(w, "edtPorcentaje")->setText("2");
    child<QPushButton>(w, "btnAjustar")->click();
    EXPECT_EQ(QStringList{"Termino Correctamente"}, messages->shown);
    auto* grid = child<QTableWidget>(w, "grid");
    ASSERT_EQ(1, grid->rowCount());
    EXPECT_EQ("ITEM UNO", grid->item(0, 2)->text());
    // At 2%, the 1000000 subtotal gives an adjustment of 20000. A new ZAI document, number 2, is
    // dated 01/04/2026, the day after the window's date.
    EXPECT_EQ("20,000.00", grid->item(0, 3)->text());
    EXPECT_EQ("Documento ZAI 2 del 01/04/2026: 1 líneas", child<QLabel>(w, "statusText")->text());
}

} // namespace
