// The line grid of a movement document, driven offscreen: a sale typed line by line.

#include "movements/ui/TFrmMovimientoBodega.h"
#include "platform/db/Session.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

using Window = movements::TFrmMovimientoBodega;
using G = movements::LineGridModel;

// Records the printed layouts asked for; every other window of another subsystem is not installed.
struct PrintingServices : movements::DocumentServices {
    // Each print request is kept, and true reports it as printed.
    std::vector<movements::DocumentPrint> printed;
    bool print(const movements::DocumentPrint& p, QWidget*) override {
        printed.push_back(p);
        return true;
    }
};

// Seeds one company and warehouse 1, and customer 900 with AUTERRETENEDOR 'S'. It adds sale type
// FV and item 7 at 1000 a unit with average cost 800. It also seeds ten units entered on 5 January
// and sale FV 1 on 1 February with status 'G', the document the windows open.
void seedSale(db::Session& s) {
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'CONSTRUCTORA')",
             "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
             "INSERT INTO PROVEEDORES (NIT, NOMBRE, AUTERRETENEDOR) VALUES (900, 'CLIENTE SA', 'S')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO, SUBPRODUCTO, "
             "CUENTAS) "
             "VALUES ('FV', 'FACTURA DE VENTA', 'R', 'V', 'S', 'N', 'N')",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE, "
             "VALORUNIDAD, "
             "VALORIVA, VALORPROMEDIO) VALUES ('01-1-7', '01', 1, 7, 'UN', 'UN', 'CEMENTO GRIS', 1000, 0, "
             "800)",
             // Ten units in the warehouse from an earlier entry.
             "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', 1, "
             "1, "
             "'2026-01-05')",
             "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
             "CANTIDAD, "
             "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'EA', 1, 1, 7, 1, 10, 800, 8000)",
             "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, TASA) "
             "VALUES ('01', 'FV', 1, 1, '2026-02-01', 900, 'G', 1)",
         })
        s.execute(QString::fromLatin1(sql));
}

TEST(LineGrid, ASaleTypedInTheGridIsSignedCheckedPostedAndClosed) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    ui::ScopedRecordingMessages messages;
    movements::MovementChoice choice{QStringLiteral("01"),
                                     *movements::DocumentType::byCode(s, QStringLiteral("FV"))};
    movements::DocumentServices services;
    Window w(s, services, choice, 1);
    auto* lines = w.lines();
    ASSERT_EQ(lines->rowCount(), 1);
    // The window shows a 2.5 retention percent for this seed.
    EXPECT_EQ(w.retentionPercent()->text(), QStringLiteral("2.5"));

    // Leaving the item cell looks the item up and fills its name and unit value (1000).
    lines->setData(lines->index(0, G::Producto), QStringLiteral("7"));
    ASSERT_TRUE(w.leaveCell(0, G::Producto));
    EXPECT_EQ(lines->index(0, G::Nombre).data().toString(), QStringLiteral("CEMENTO GRIS"));
    EXPECT_EQ(lines->index(0, G::Valor).data().toString(), QStringLiteral("1,000.00"));

    lines->setData(lines->index(0, G::Cantidad), QStringLiteral("12"));
    // 12 units against a balance of 10 is refused with the balance message. The status line shows
    // the balance of 10.00 for item 7.
    EXPECT_FALSE(w.leaveCell(0, G::Cantidad)); // more than the ten in the warehouse
    EXPECT_EQ(messages->shown.takeLast(), QStringLiteral("El Saldo es Menor(<) a la Cantidad a Retirar"));
    EXPECT_TRUE(w.balanceStatus().startsWith(QStringLiteral("10.00  7 CEMENTO GRIS")));

    lines->setData(lines->index(0, G::Cantidad), QStringLiteral("3"));
    ASSERT_TRUE(w.leaveCell(0, G::Cantidad));
    // 3 typed on a sale is accepted and shown as -3.00, the sign an issue carries.
    EXPECT_EQ(lines->index(0, G::Cantidad).data().toString(), QStringLiteral("-3.00"));
    ASSERT_TRUE(w.postRow(0)) << messages->shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines->rowCount(), 2); // a new empty line follows

    const auto line = s.first(QStringLiteral("SELECT LINEA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, BODEGA FROM "
                                             "MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV'"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->at(0).toInt(), 1);
    EXPECT_EQ(line->at(1).toDouble(), -3.0);
    EXPECT_EQ(line->at(2).toDouble(), 1000.0);
    EXPECT_EQ(line->at(3).toDouble(), 3000.0);
    EXPECT_EQ(line->at(4).toInt(), 1);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT NETO FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'")).toDouble(),
              3000.0);

    // Editing the posted line: its own three units are given back before the balance is compared.
    lines->setData(lines->index(0, G::Cantidad), QStringLiteral("10"));
    // With the balance at 7 after the sale, the line's own 3 units give back 10, so 10 passes. The
    // header subtotal becomes 10 × 1000 = 10000.
    EXPECT_TRUE(w.leaveCell(0, G::Cantidad));
    ASSERT_TRUE(w.postRow(0)) << messages->shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT SUBTOTAL FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'")).toDouble(),
              10000.0);

    w.accept(); // closing marks the document closed; this type does not post to accounting
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'")).toString(),
              QStringLiteral("C"));
    // The walk ends without a single message left unread.
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
}

// Item 8 belongs to group Q, and leaving its cell asks for a cost centre. " A01 " is trimmed and
// accepted. An unknown centre or a cancelled question (no answer queued) refuses the cell, which
// keeps "01".
TEST(LineGrid, AnItemOfTheCostCentreGroupAsksForAnExistingCentre) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    s.execute(QStringLiteral("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES ('A01', 'OBRA NORTE')"));
    s.execute(
        QStringLiteral("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE, "
                       "VALORUNIDAD, VALORIVA) VALUES ('Q-1-8', 'Q', 1, 8, 'UN', 'UN', 'JORNAL', 50, 0)"));
    const movements::MovementChoice choice{QStringLiteral("01"),
                                           *movements::DocumentType::byCode(s, QStringLiteral("FV"))};
    struct Case {
        const char* name;
        std::deque<QString> answers;
        bool accepted;
        QString centre;
    };
    for (const Case& c :
         {Case{"an existing centre", {QStringLiteral(" A01 ")}, true, QStringLiteral("A01")},
          Case{"a centre that is not there", {QStringLiteral("Z99")}, false, QStringLiteral("01")},
          Case{"a cancelled question", {}, false, QStringLiteral("01")}}) {
        SCOPED_TRACE(c.name);
        ui::ScopedRecordingMessages messages;
        messages->texts = c.answers;
        movements::DocumentServices services;
        Window w(s, services, choice, 1);
        auto* lines = w.lines();
        lines->setData(lines->index(0, G::Producto), QStringLiteral("8"));
        EXPECT_EQ(w.leaveCell(0, G::Producto), c.accepted);
        EXPECT_EQ(messages->asked, QStringList{QStringLiteral("Codigo Centro de Costos")});
        EXPECT_EQ(lines->index(0, G::CCostos).data().toString(), c.centre);
        if (c.accepted) continue;
        // Without a centre the question comes back, and the line is not written with "01".
        EXPECT_FALSE(w.leaveCell(0, G::Producto));
        EXPECT_EQ(messages->asked.size(), 2);
        // Even with a quantity typed, posting is refused while the centre is missing, and no line
        // is written.
        lines->setData(lines->index(0, G::Cantidad), QStringLiteral("1"));
        EXPECT_FALSE(w.postRow(0));
        EXPECT_EQ(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV'")).toInt(),
            0);
    }
}

// A stored line of each kind, with a cost and a VAT the rules leave as they are for that kind.
TEST(LineGrid, EditingAStoredLineKeepsWhatTheRulesDoNotComputeAgain) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    // Two extra types with OPERADOR 'N' and ENTRA 'I': AS has SUBPRODUCTO 'S', and AJ leaves
    // SUBPRODUCTO unset.
    for (const char* type : {"'AS', 'AJUSTE SUBPRODUCTOS', 'N', 'I', 'S'", "'AJ', 'AJUSTE', 'N', 'I', 'N'"})
        s.execute(QStringLiteral(
                      "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, SUBPRODUCTO) VALUES (%1)")
                      .arg(QString::fromLatin1(type)));
    struct Case {
        const char* name;
        const char* documento;
        double cantidad;
        bool costKept;
    };
    const Case cases[] = {{"a sub-item document", "AS", 5, true},
                          {"a zero quantity", "AJ", 0, true},
                          {"a type that is neither a purchase nor a sale", "AJ", 5, false}};
    // Each case opens its own document, numbered 11, 12 and 13.
    int consecutivo = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++consecutivo;
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, "
                           "TASA) VALUES ('01', ?, ?, 1, '2026-02-01', 900, 1)"),
            {c.documento, consecutivo});
        // The stored line has cost 123 and VAT 45, so whether either is computed again on posting
        // shows in the row read back.
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "BODEGA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, COSTO, VALORIVA) "
                           "VALUES ('01', ?, ?, 1, 7, 1, ?, 800, 4000, 123, 45)"),
            {c.documento, consecutivo, c.cantidad});
        ui::ScopedRecordingMessages messages;
        movements::DocumentServices services;
        Window w(
            s, services,
            {QStringLiteral("01"), *movements::DocumentType::byCode(s, QString::fromLatin1(c.documento))},
            consecutivo);
        auto* lines = w.lines();
        // Only the observation is changed before posting. VAT stays 45 in every case, and the cost
        // is checked only where it is expected to be kept.
        lines->setData(lines->index(0, G::Observacion), QStringLiteral("revisado"));
        ASSERT_TRUE(w.postRow(0)) << messages->shown.join(QLatin1Char('|')).toStdString();
        const auto line = s.first(QStringLiteral("SELECT COSTO, VALORIVA, OBSERVACION FROM MOVIMIENTODETALLE "
                                                 "WHERE DOCUMENTO = ? AND CONSECUTIVO = ?"),
                                  {c.documento, consecutivo});
        EXPECT_EQ(line->at(2).toString(), QStringLiteral("revisado"));
        EXPECT_EQ(line->at(1).toDouble(), 45.0);
        if (c.costKept) {
            EXPECT_EQ(line->at(0).toDouble(), 123.0);
        }
    }
}

// After 3 units are posted, two refusals follow: one on the stored line and one on the new line.
// One message is shown for each.
TEST(LineGrid, ARefusedLineGivesUpWhatWasTypedAndTheWindowStillCloses) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    ui::ScopedRecordingMessages messages;
    movements::DocumentServices services;
    Window w(s, services, {QStringLiteral("01"), *movements::DocumentType::byCode(s, QStringLiteral("FV"))},
             1);
    auto* lines = w.lines();
    const auto type = [&](int row, int column, const char* text) {
        lines->setData(lines->index(row, column), QString::fromUtf8(text));
    };
    const auto shown = [&](int row, int column) { return lines->index(row, column).data().toString(); };
    type(0, G::Producto, "7");
    ASSERT_TRUE(w.leaveCell(0, G::Producto));
    type(0, G::Cantidad, "3");
    ASSERT_TRUE(w.leaveCell(0, G::Cantidad));
    ASSERT_TRUE(w.postRow(0));

    // More than the warehouse holds: the stored line comes back, and the new line is emptied.
    type(0, G::Cantidad, "-50");
    EXPECT_FALSE(w.postRow(0));
    // The refused edit is replaced by the stored line's -3.00, and the row no longer counts as
    // typed.
    EXPECT_EQ(shown(0, G::Cantidad), QStringLiteral("-3.00"));
    EXPECT_FALSE(lines->isDirty(0));
    type(1, G::Producto, "7");
    type(1, G::Cantidad, "-50");
    EXPECT_FALSE(w.postRow(1));
    EXPECT_EQ(shown(1, G::Producto), QString());
    EXPECT_EQ(shown(1, G::Cantidad), QString());
    ASSERT_EQ(messages->shown.size(), 2);

    // Closing with a refused line still being typed: the line is given up and the document closed.
    type(0, G::Cantidad, "-50");
    // The refused edit is left in the current cell, so accept has to deal with it before closing.
    w.grid()->setCurrentIndex(lines->index(0, G::Cantidad));
    w.accept();
    // The window closes accepted and the document is closed ('C'), while the stored quantity stays
    // -3.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'")).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(
        s.scalar(QStringLiteral("SELECT CANTIDAD FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV'")).toDouble(),
        -3.0);
}

// A quantity or subtotal that is not a number is refused, and so is a discount outside 0 to 100,
// whether 23000 or -5.
TEST(LineGrid, NumbersThatAreNotNumbersAndDiscountsOutsideAHundredAreRefused) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    struct Case {
        int column;
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {G::Cantidad, "doce", QStringLiteral("La cantidad debe ser un número")},
        {G::PctDescuento, "23000", Window::kBadDiscount},
        {G::PctDescuento, "-5", Window::kBadDiscount},
        {G::Subtotal, "mil", QStringLiteral("El subtotal debe ser un número")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ScopedRecordingMessages messages;
        movements::DocumentServices services;
        Window w(s, services,
                 {QStringLiteral("01"), *movements::DocumentType::byCode(s, QStringLiteral("FV"))}, 1);
        auto* lines = w.lines();
        lines->setData(lines->index(0, G::Producto), QStringLiteral("7"));
        ASSERT_TRUE(w.leaveCell(0, G::Producto));
        lines->setData(lines->index(0, G::Cantidad), QStringLiteral("1"));
        lines->setData(lines->index(0, c.column), QString::fromLatin1(c.typed));
        EXPECT_FALSE(w.leaveCell(0, c.column));
        EXPECT_FALSE(w.postRow(0));
        // Each refusal is shown twice: once on leaving the cell and once on posting. Nothing is
        // written.
        EXPECT_EQ(messages->shown, (QStringList{c.message, c.message}));
        EXPECT_EQ(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV'")).toInt(),
            0);
    }
}

TEST(LineGrid, SearchesFillTheCellOrFieldTheyWereOpenedFromAndCancellingLeavesIt) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    s.execute(QStringLiteral("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES ('A01', 'OBRA NORTE')"));
    s.execute(QStringLiteral("INSERT INTO TERCEROSDIRECCIONES (NIT, NUMERODIRECCION, CONTACTO, DIRECCION) "
                             "VALUES (900, 1, 'ANA', 'CARRERA 5 BODEGA SUR')"));
    ui::ScopedRecordingMessages messages;
    movements::MovementChoice choice{QStringLiteral("01"),
                                     *movements::DocumentType::byCode(s, QStringLiteral("FV"))};
    movements::DocumentServices services;
    Window w(s, services, choice, 1);
    auto* grid = w.grid();
    auto* lines = w.lines();
    // Builds an action that clicks the named button of the modal dialog.
    const auto press = [](const char* button) {
        return [button](QDialog& d) { d.findChild<QPushButton*>(QString::fromLatin1(button))->click(); };
    };
    // Double-clicks a cell, acting on the search it opens.
    const auto searchFrom = [&](int column, const test::DialogAction& act) {
        // withModal runs act on the dialog that the double-click opens.
        test::withModal(act, [&] {
            emit grid->doubleClicked(lines->index(0, column));
            return 0;
        });
    };

    // Cancelling the item search leaves the empty cell as it was. Accepting fills item 7 and its
    // name.
    searchFrom(G::Producto, press("btnCancelar"));
    EXPECT_EQ(QString(), lines->index(0, G::Producto).data().toString());
    searchFrom(G::Producto, [](QDialog& d) {
        EXPECT_EQ(QStringLiteral("TFrmBuscarProducto"), d.objectName());
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EXPECT_EQ(QStringLiteral("7"), lines->index(0, G::Producto).data().toString());
    EXPECT_EQ(QStringLiteral("CEMENTO GRIS"), lines->index(0, G::Nombre).data().toString());

    const QString centre = lines->index(0, G::CCostos).data().toString();
    searchFrom(G::CCostos, press("btnCancelar"));
    EXPECT_EQ(centre, lines->index(0, G::CCostos).data().toString());
    // Accepting the cost-centre search fills A01, the only centre seeded.
    searchFrom(G::CCostos, press("btnOk"));
    EXPECT_EQ(QStringLiteral("A01"), lines->index(0, G::CCostos).data().toString());

    // The delivery address comes from the further addresses of the document's third party.
    auto* despachara = w.findChild<QLineEdit*>(QStringLiteral("edtDespachara"));
    const auto addressFrom = [&](const test::DialogAction& act) {
        test::withModal(act, [&] {
            QTest::mouseDClick(despachara, Qt::LeftButton);
            return 0;
        });
    };
    const QString before = despachara->text();
    addressFrom(press("btnCancelar"));
    EXPECT_EQ(before, despachara->text());
    // Accepting takes customer 900's further address from TERCEROSDIRECCIONES. It is stored in the
    // header's DESPACHARA at once, not only shown.
    addressFrom([](QDialog& d) {
        EXPECT_EQ(QStringLiteral("TFrmBuscarDirecciones"), d.objectName());
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EXPECT_EQ(QStringLiteral("CARRERA 5 BODEGA SUR"), despachara->text());
    EXPECT_EQ(
        QStringLiteral("CARRERA 5 BODEGA SUR"),
        s.scalar(QStringLiteral("SELECT DESPACHARA FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'")).toString());
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
}

TEST(LineGrid, HeaderFieldsAreStoredShortCaptureHidesColumnsAndPrintingAsksForTheLayout) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedSale(s);
    s.execute(QStringLiteral("UPDATE DOCUMENTOS SET INFORME = 3 WHERE DOCUMENTO = 'FV'"));
    ui::ScopedRecordingMessages messages;
    movements::MovementChoice choice{QStringLiteral("01"),
                                     *movements::DocumentType::byCode(s, QStringLiteral("FV"))};
    choice.shortCapture = true;
    PrintingServices services;
    const auto& printed = services.printed;
    Window w(s, services, choice, 1);

    // Short capture hides the cost, VAT percent, discount value and observation columns and the
    // copies button, but keeps the quantity.
    for (int c : {G::Costo, G::PctIva, G::ValorDescuento, G::Observacion})
        EXPECT_TRUE(w.grid()->isColumnHidden(c)) << c;
    EXPECT_FALSE(w.grid()->isColumnHidden(G::Cantidad));
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("btnCopias"))->isHidden());

    const auto type = [&](const char* name, const QString& text) {
        auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        e->setText(text);
        // setText alone does not emit textEdited, which Qt emits only for user edits, so the
        // signal is raised by hand as typing would raise it.
        emit e->textEdited(text);
    };
    // A term that is not a number keeps the window open and the document as it was.
    type("edtPlazo", QStringLiteral("treinta"));
    // accept refuses a term that is not a number, shows why, and leaves the status at 'G'.
    w.accept();
    EXPECT_EQ(messages->shown.takeLast(), QStringLiteral("El plazo debe ser un número entero de días"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'")).toString(),
              QStringLiteral("G"));

    type("edtPlazo", QStringLiteral("30"));
    // "1,500" is read with its thousands separator as 1500.
    type("edtFlete", QStringLiteral("1,500"));
    w.findChild<QPlainTextEdit*>(QStringLiteral("memObservaciones"))
        ->setPlainText(QStringLiteral("Obra norte"));
    // Printing first stores the header fields typed so far, as the row read back shows.
    ASSERT_TRUE(w.print()) << messages->shown.join(QLatin1Char('|')).toStdString();
    const auto h = s.first(QStringLiteral("SELECT PLAZO, FLETE, OBSERVACIONES, RETENCION FROM MOVIMIENTO "
                                          "WHERE DOCUMENTO = 'FV'"));
    EXPECT_EQ(h->at(0).toInt(), 30);
    EXPECT_EQ(h->at(1).toDouble(), 1500.0);
    EXPECT_EQ(h->at(2).toString(), QStringLiteral("Obra norte"));
    EXPECT_EQ(h->at(3).toDouble(), 0.0); // 2.5 % of an empty document
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edtRetencionValor"))->text(), QStringLiteral(".00"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].document.consecutivo, 1);
    EXPECT_TRUE(printed[0].layout.isEmpty()); // the layout the type's INFORME names
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
}

} // namespace
