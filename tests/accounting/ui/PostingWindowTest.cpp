// The automatic posting window, offscreen: opened by closing a sale's line grid through the posting
// call point, the cash receipt it offers, and a ledger that cannot be reached.

#include "accounting/CashReceipt.h"
#include "accounting/LedgerFixture.h"
#include "accounting/ui/TFrmMovimientoBodegaAsiento.h"
#include "movements/ui/DocumentServices.h"
#include "movements/ui/TFrmMovimientoBodega.h"
#include "movements/ui/TFrmMovimientoBodegas.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Messages.h"
#include "support/ProgramContext.h"

#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using accounting::TFrmMovimientoBodegaAsiento;

// The workstation's override of the posting call point, with the window kept for the test to read.
struct PostingServices : movements::DocumentServices {
    // Window context handed unchanged to every posting window this override opens.
    ui::WindowContext context;
    // Null until post() runs, so the test can tell whether closing the grid reached the posting
    // call point at all. Holding the window here keeps it alive after the grid is destroyed.
    std::unique_ptr<TFrmMovimientoBodegaAsiento> window;
    explicit PostingServices(ui::WindowContext c) : context(std::move(c)) {}
    // Builds the posting window from the grid's request and reports success. The parent widget is
    // ignored, so this struct owns the window, not the grid.
    bool post(const movements::PostingRequest& request, QWidget*) override {
        window = std::make_unique<TFrmMovimientoBodegaAsiento>(context, request);
        return true;
    }
};

// Starts from the fixture's inventory context and points the ledger accessor at the fixture's
// ledger session. The lambda captures the fixture by reference, so the fixture must outlive every
// window built from this context.
ui::WindowContext contextOf(test::LedgerFixture& f) {
    ui::WindowContext c = test::windowContext(f.inventory());
    c.ledger = [&f]() -> db::Session& { return f.ledger(); };
    return c;
}

// Finds the label by object name; every check below reads the window's header and status fields
// this way.
QString label(QWidget& w, const char* name) {
    return w.findChild<QLabel*>(QLatin1String(name))->text();
}

TEST(PostingWindow, ClosingASalesGridPostsItAndShowsAnUnbalancedVoucherToReview) {
    test::LedgerFixture f;
    f.inventory().execute("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')");
    // Freight on a sale without VAT on its lines: the counter line carries the freight's VAT alone.
    test::DocHeader h;
    h.documento = QStringLiteral("ZFV");
    h.flete = 1000;
    // One line of 1000 with no VAT given, while the header carries a freight of 1000.
    f.document(h, {{.producto = 1, .subtotal = 1000}});
    // Records each message shown and hands out the queued answers in order, instead of waiting on
    // a dialog.
    ui::ScopedRecordingMessages messages;
    messages->answers = {true, true}; // "Esta seguro(a) que desea Contabilizar?", "( Ojo ).... Contabilizo ?"
    // Declared outside the grid's scope so the window it opens survives the grid's destruction at
    // the closing brace.
    PostingServices services(contextOf(f));
    {
        movements::MovementChoice choice{
            QStringLiteral("ZC"), *movements::DocumentType::byCode(f.inventory(), QStringLiteral("ZFV"))};
        // Opens the grid on document 1. accept() closes it, which asks the two questions and then
        // calls services.post.
        movements::TFrmMovimientoBodega grid(f.inventory(), services, choice, 1);
        grid.accept();
    }
    // On failure, prints every message shown, joined by "|", to tell why no window was opened.
    ASSERT_TRUE(services.window) << messages->shown.join("|").toStdString();
    auto& w = *services.window;
    EXPECT_EQ(TFrmMovimientoBodegaAsiento::kCaption, w.windowTitle());
    EXPECT_EQ("EMPRESA PRUEBA", label(w, "empresa"));
    EXPECT_EQ("ZFV", label(w, "tipoComprobante"));
    EXPECT_EQ("1", label(w, "numeroComprobante"));
    EXPECT_EQ("10/03/2026", label(w, "fechaComprobante"));
    auto* grid = w.findChild<QTableWidget*>("grid");
    // Three voucher rows, and the same three rows are already written to the ledger once the
    // window is open.
    ASSERT_EQ(3, grid->rowCount());
    EXPECT_EQ("523550", grid->item(1, 2)->text());
    EXPECT_EQ("2,190.00", grid->item(2, 5)->text());
    // Unbalanced totals end with this mark instead of the "Ok!" that a balanced voucher shows.
    EXPECT_TRUE(label(w, "totales").endsWith("(Revisar!)")) << label(w, "totales").toStdString();
    EXPECT_EQ(" Refrescando Base de Datos ...", label(w, "statusText"));
    EXPECT_EQ(3, f.ledger().scalar("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE").toInt());
    // The grid's two questions, and no receipt question: the sale is on credit.
    EXPECT_EQ((QStringList{"Esta seguro(a) que desea Contabilizar?", "( Ojo ).... Contabilizo ?"}),
              messages->shown);
}

TEST(PostingWindow, ACashSaleOffersTheReceiptAndPrintsItsVoucher) {
    test::LedgerFixture f;
    test::DocHeader h;
    h.documento = QStringLiteral("ZFV");
    // plazo 0 makes this a cash sale, the case in which a receipt is offered. The first test
    // leaves it unset and is asked no receipt question.
    h.plazo = 0;
    f.document(h, {{.producto = 1, .subtotal = 1000, .valorIva = 190}});
    // Voucher ZRC 7 already exists, so the receipt flow asks before replacing it; that takes the
    // third queued answer.
    f.ledger().execute(
        "INSERT INTO COMPROBANTECONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE) "
        "VALUES ('ZC', 'ZRC', 7)");
    ui::ScopedRecordingMessages messages;
    messages->answers = {true, true, true}; // both receipt questions, then replacing receipt 7
    // Typed into the receipt-number prompt, the only text the window asks for.
    messages->texts = {QStringLiteral("7")};
    QStringList printed;
    TFrmMovimientoBodegaAsiento::Options options;
    // Fixes the window's date so the result does not depend on the clock.
    options.today = QDate(2026, 3, 10);
    // Replaces the preview with a lambda that records the report's TIPO and DESDE parameters,
    // which gives "ZRC 7" for the receipt printed.
    options.preview = [&](const report::ReportData& data, QWidget*) {
        printed << data.parameters().value("TIPO").toString() + " " +
                       data.parameters().value("DESDE").toString();
    };
    // The constructor itself posts the document and runs the receipt flow. Nothing else is called
    // before the checks.
    TFrmMovimientoBodegaAsiento w(contextOf(f), f.request("ZC", "ZFV", 1), nullptr, options);
    EXPECT_EQ((QStringList{accounting::CashReceipt::kPromptLabel}), messages->asked);
    EXPECT_EQ((QStringList{"ZRC 7"}), printed);
    // 1190 is the line's subtotal of 1000 plus its VAT of 190.
    EXPECT_EQ(1190.0, f.ledger().scalar("SELECT VALOR FROM RC WHERE NUMERORECIBOCAJA = 7").toDouble());
    EXPECT_TRUE(label(w, "totales").endsWith("Ok!"));
    // The offer, the receipt question and the replacement question for receipt 7, in that order.
    EXPECT_EQ((QStringList{accounting::CashReceipt::kOffer, accounting::CashReceipt::kQuestion,
                           accounting::CashReceipt::replaceQuestion(7)}),
              messages->shown);
}

TEST(PostingWindow, WithoutALedgerItSaysSoAndOpensEmpty) {
    test::LedgerFixture f;
    test::DocHeader h;
    h.documento = QStringLiteral("ZFV");
    f.document(h, {{.producto = 1, .subtotal = 1000}});
    ui::ScopedRecordingMessages messages;
    ui::WindowContext c = test::windowContext(f.inventory());
    // The ledger accessor throws instead of returning a session, as it would for an unreachable
    // database.
    c.ledger = []() -> db::Session& { throw db::DbError("unavailable database", -904, {}); };
    TFrmMovimientoBodegaAsiento w(c, f.request("ZC", "ZFV", 1));
    // The window reports the failure with its own message, not with the database error's text.
    EXPECT_EQ(QStringList{TFrmMovimientoBodegaAsiento::kNoLedger}, messages->shown);
    EXPECT_EQ(0, w.findChild<QTableWidget*>("grid")->rowCount());
    // The fixture's ledger stays empty because the window never obtained a session.
    EXPECT_EQ(0, f.ledger().scalar("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE").toInt());
}

TEST(PostingWindow, AFailedPostingShowsWhyAndOffersNoReceipt) {
    test::LedgerFixture f;
    test::DocHeader h;
    h.documento = QStringLiteral("ZFV");
    h.plazo = 0;
    // A cash sale with no lines, so a receipt would be offered if posting went on.
    f.document(h, {});
    ui::ScopedRecordingMessages messages;
    messages->answers = {true, true};
    TFrmMovimientoBodegaAsiento w(contextOf(f), f.request("ZC", "ZFV", 1));
    // Only the missing-detail message appears. Posting stops before any question, so both queued
    // answers stay unused.
    EXPECT_EQ(QStringList{"Documento No tiene Detalle"}, messages->shown);
    EXPECT_TRUE(messages->answers.size() == 2); // no question was asked
    EXPECT_EQ(0, w.findChild<QTableWidget*>("grid")->rowCount());
}

} // namespace
