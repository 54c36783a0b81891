// The chooser and the header window of movement documents, offscreen on a real database.

#include "movements/ui/DocumentServices.h"
#include "movements/ui/TFrmMovimiento.h"
#include "movements/ui/TFrmMovimientoBodegas.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Session.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using movements::MovementChoice;
using movements::TFrmMovimientoBodegas;

// Records the windows of other subsystems the movement windows open; the rest are not installed.
struct RecordingServices : movements::DocumentServices {
    // One pair per transfer call, in call order: the header's consecutivo and the remission number
    // asked for.
    std::vector<std::pair<int, int>> transfers;
    // Each print request as received, so a test can check which document and type were printed.
    std::vector<movements::DocumentPrint> printed;

    // Records the call and reports success without opening any window; print below does the same.
    bool transferRemissions(const movements::HeaderKey& k, int number, const movements::LineOptions&,
                            QWidget*) override {
        transfers.emplace_back(k.consecutivo, number);
        return true;
    }
    bool print(const movements::DocumentPrint& p, QWidget*) override {
        printed.push_back(p);
        return true;
    }
};

// Each test starts with company 01, warehouse 1, one supplier 800100200 with an address, and three
// document types: EA, FV and POS.
class MovementWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'CONSTRUCTORA')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (800100200, 'CEMENTOS SA', 'CALLE "
                 "1')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('EA', 'ENTRADA', 'S', "
                 "'C')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('FV', 'FACTURA', 'R', "
                 "'V')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('POS', 'POS', 'R', "
                 "'V')",
             })
            s().execute(QString::fromLatin1(sql));
    }
    db::Session& s() { return tdb.session(); }
    // Built anew on each call from the shared session and registry, so every window works on the
    // same database.
    ui::WindowContext context() { return {s(), reports}; }
    // The type found by code is dereferenced, so code must name a type seeded in DOCUMENTOS.
    MovementChoice choice(const char* code) {
        return {QStringLiteral("01"), *movements::DocumentType::byCode(s(), QString::fromLatin1(code))};
    }
    test::TestDatabase tdb;
    report::Registry reports;
    RecordingServices services;
};

// Texts of the chooser's type list, in display order.
QStringList shownTypes(const movements::TFrmMovimiento& w) {
    QStringList out;
    for (int i = 0; i < w.typeList()->count(); ++i)
        out << w.typeList()->item(i)->text();
    return out;
}

// ADMIN with "1" sees ENTRADA and FACTURA but not POS. PEDRO with "V" sees FACTURA alone, and that
// single type is already chosen when the window is built.
TEST_F(MovementWindows, TheChooserOffersTheUsersTypesFromTheFirstDisplay) {
    movements::TFrmMovimiento admin(context(), services, QStringLiteral("ADMIN"), QStringLiteral("1"));
    EXPECT_EQ(shownTypes(admin), (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("FACTURA")}));
    EXPECT_EQ(admin.company(), QStringLiteral("01"));
    // The valued-issues box starts checked and the cost-of-sales box unchecked.
    EXPECT_TRUE(admin.valuedIssues()->isChecked());
    EXPECT_FALSE(admin.costOfSales()->isChecked());

    movements::TFrmMovimiento seller(context(), services, QStringLiteral("PEDRO"), QStringLiteral("V"));
    EXPECT_EQ(shownTypes(seller), QStringList{QStringLiteral("FACTURA")});
    ASSERT_TRUE(seller.chosenType());
    EXPECT_EQ(seller.chosenType()->documento, QStringLiteral("FV"));
}

TEST_F(MovementWindows, ReturnOnADocumentTypeOpensItsHeadersOnce) {
    ui::ScopedRecordingMessages messages;
    movements::TFrmMovimiento chooser(context(), services, QStringLiteral("ADMIN"), QStringLiteral("1"));
    chooser.show();
    int opened = 0;
    QTimer closer;
    // Each modal header window the timer finds is counted and rejected. That closes it so keyClick
    // can return, and a second opening would show as 2.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* headers = qobject_cast<TFrmMovimientoBodegas*>(QApplication::activeModalWidget())) {
            ++opened;
            headers->reject();
        }
    });
    // Started before the key press, because the press does not return until the modal header
    // window is closed.
    closer.start(10);
    chooser.typeList()->setFocus();
    QTest::keyClick(chooser.typeList(), Qt::Key_Return);
    closer.stop();
    EXPECT_EQ(opened, 1);
}

// With no MOVIMIENTO rows the window opens empty. Each Insert takes the next consecutivo, 1 then
// 2, and the model then holds only the newest document.
TEST_F(MovementWindows, ANewDocumentIsNumberedAndShownAlone) {
    ui::ScopedRecordingMessages messages;
    TFrmMovimientoBodegas w(context(), services, choice("EA"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Movimiento de Almacèn"));
    EXPECT_TRUE(w.dataset().isEmpty());
    w.button(ui::MasterWindow::Button::Insert)->click();
    EXPECT_EQ(w.currentKey().consecutivo, 1);
    w.button(ui::MasterWindow::Button::Insert)->click();
    EXPECT_EQ(w.currentKey().consecutivo, 2);
    EXPECT_EQ(w.model().rowCount(), 1); // only the new document
    // The new header is stored with STATUS G and FACTURA equal to its consecutivo. CLIENTE is the
    // seeded supplier, DESPACHARA is its address, and the warehouse and TASA are both 1. The
    // supplier is known, so the third-party box stays hidden.
    const auto row = s().first(QStringLiteral(
        "SELECT STATUS, FACTURA, CLIENTE, DESPACHARA, BODEGA, TASA FROM MOVIMIENTO WHERE CONSECUTIVO = 2"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at(0).toString(), QStringLiteral("G"));
    EXPECT_EQ(row->at(1).toInt(), 2);
    EXPECT_EQ(row->at(2).toDouble(), 800100200.0);
    EXPECT_EQ(row->at(3).toString(), QStringLiteral("CALLE 1"));
    EXPECT_EQ(row->at(4).toInt(), 1);
    EXPECT_EQ(row->at(5).toDouble(), 1.0);
    EXPECT_EQ(w.thirdPartyName()->text(), QStringLiteral("CEMENTOS SA"));
    EXPECT_TRUE(w.thirdPartyBox()->isHidden());
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(MovementWindows, PostingFillsAnEmptyInvoiceDate) {
    // The header has FECHA 2026-03-10 and no FECHAFACTURA. Editing TERMINOS and posting copies
    // FECHA into it; the query needs no WHERE because there is a single header.
    s().execute(
        QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                       "VALUES ('01', 'EA', 1, 1, '2026-03-10', 800100200)"));
    TFrmMovimientoBodegas w(context(), services, choice("EA"));
    w.startEdit();
    qobject_cast<QLineEdit*>(w.fieldWidget(QStringLiteral("TERMINOS")))->setText(QStringLiteral("CONTADO"));
    ASSERT_TRUE(w.post());
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT FECHAFACTURA FROM MOVIMIENTO")).toDateTime().date(),
              QDate(2026, 3, 10));
}

TEST_F(MovementWindows, SearchRenumberAndDeleteGuard) {
    // Document 1 gets a detail line. The line blocks its deletion and moves with it when it is
    // renumbered.
    s().execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) "
                               "VALUES ('01', 'EA', 1, 1, 800100200)"));
    s().execute(
        QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                       "CANTIDAD) VALUES ('01', 'EA', 1, 1, 7, 3)"));
    ui::ScopedRecordingMessages messages;
    messages->answers = {true};
    TFrmMovimientoBodegas w(context(), services, choice("EA"));
    // Number 5 does not exist, so the search fails and says so.
    w.searchNumberBox()->setText(QStringLiteral("5"));
    EXPECT_FALSE(w.searchByNumber());
    EXPECT_EQ(messages->shown.takeLast(), QStringLiteral("Documento no Existe"));

    // Refused with the document number in the text, because document 1 has a line.
    EXPECT_FALSE(w.remove());
    EXPECT_EQ(
        messages->shown.takeLast(),
        QStringLiteral("El Documento No. :  1  Tiene Movimiento por lo que no puede ser !!! BORRADO ¡¡¡"));

    // Renumbering to 7 rewrites both the header and its detail line, and a search for 7 then finds
    // it.
    EXPECT_TRUE(w.renumber(QStringLiteral("7")));
    EXPECT_EQ(w.currentKey().consecutivo, 7);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT CONSECUTIVO FROM MOVIMIENTODETALLE")).toInt(), 7);
    w.searchNumberBox()->setText(QStringLiteral("7"));
    EXPECT_TRUE(w.searchByNumber());

    // A double-click on the number asks for the new one; a cancelled question changes nothing.
    auto* number = w.findChild<QLabel*>(QStringLiteral("lblConsecutivo"));
    // No answer text is queued, so the question is cancelled and the number stays 7.
    QTest::mouseDClick(number, Qt::LeftButton);
    EXPECT_EQ(w.currentKey().consecutivo, 7);
    messages->texts = {QStringLiteral("9")};
    // This time 9 is answered. Both double-clicks asked "Nuevo Numero", and the header and its
    // line both move to 9.
    QTest::mouseDClick(number, Qt::LeftButton);
    EXPECT_EQ(messages->asked, (QStringList{QStringLiteral("Nuevo Numero"), QStringLiteral("Nuevo Numero")}));
    EXPECT_EQ(w.currentKey().consecutivo, 9);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT CONSECUTIVO FROM MOVIMIENTODETALLE")).toInt(), 9);
    // takeLast removed each expected message, so any other shown text fails here and is printed.
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
}

// The delete checks again inside its own transaction: a line another workstation adds while the
// question is on screen keeps the document; without one the header goes.
TEST_F(MovementWindows, ADeletedHeaderIsCheckedAgainInsideTheDelete) {
    // Runs meanwhile just before the recorded answer is given. That puts the other connection's
    // insert between the window's own first check and the delete itself.
    struct LineArrivesDuringTheQuestion : ui::RecordingMessages {
        std::function<void()> meanwhile;
        bool confirm(QWidget* parent, const QString& text) override {
            if (meanwhile) meanwhile();
            return ui::RecordingMessages::confirm(parent, text);
        }
    };
    // Headers 1 and 2, both without lines.
    for (int n = 1; n <= 2; ++n)
        s().execute(
            QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) "
                           "VALUES ('01', 'EA', ?, 1, 800100200)"),
            {n});
    auto recorder = std::make_unique<LineArrivesDuringTheQuestion>();
    auto* messages = recorder.get();
    // install hands back the handler it replaces. That handler is put back only after the window's
    // block ends, so the window never outlives the recorder.
    auto previous = ui::Messages::install(std::move(recorder));
    messages->answers = {true, true};
    // A second connection to the same database, standing for the other workstation.
    const auto other = tdb.attachAnother();
    // The line goes to document 1 only, and only while meanwhile is set.
    messages->meanwhile = [&] {
        other->execute(
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CANTIDAD) VALUES ('01', 'EA', 1, 1, 7, 3)"));
    };
    {
        TFrmMovimientoBodegas w(context(), services, choice("EA"));
        w.searchNumberBox()->setText(QStringLiteral("1"));
        ASSERT_TRUE(w.searchByNumber());
        // The line added during the question stops the delete. value(1) gives an empty string
        // rather than failing if fewer messages were shown.
        EXPECT_FALSE(w.remove());
        EXPECT_EQ(messages->shown.value(1),
                  QStringLiteral(
                      "El Documento No. :  1  Tiene Movimiento por lo que no puede ser !!! BORRADO ¡¡¡"));
        // Cleared, so document 2 is deleted with no line arriving.
        messages->meanwhile = {};
        w.searchNumberBox()->setText(QStringLiteral("2"));
        ASSERT_TRUE(w.searchByNumber());
        EXPECT_TRUE(w.remove());
    }
    ui::Messages::install(std::move(previous));
    // Only header 1 remains, and the line inserted from the other connection is kept.
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT LIST(CONSECUTIVO) FROM MOVIMIENTO")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE")).toInt(), 1);
}

// From the keyboard: Insert in the warehouse list makes a new document, and a document whose third
// party is unknown puts the cursor in that third party's name.
TEST_F(MovementWindows, InsertInTheWarehouseListAndAnUnknownThirdPartysName) {
    // Client 123456 is not in PROVEEDORES, so opening document 1 shows the third-party box with
    // the cursor in its name.
    s().execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) "
                               "VALUES ('01', 'EA', 1, 1, 123456)"));
    ui::ScopedRecordingMessages messages;
    TFrmMovimientoBodegas w(context(), services, choice("EA"));
    w.show();
    // hasFocus can only be true once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* name = w.thirdPartyBox()->findChild<QLineEdit*>(QStringLiteral("edtTerceroNombre"));
    ASSERT_FALSE(w.thirdPartyBox()->isHidden());
    EXPECT_TRUE(name->hasFocus());

    QWidget* warehouses = w.fieldWidget(QStringLiteral("BODEGA"));
    warehouses->setFocus();
    // Insert in the warehouse field adds document 2 and stores it at once, giving two headers.
    QTest::keyClick(warehouses, Qt::Key_Insert);
    EXPECT_EQ(w.currentKey().consecutivo, 2);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO")).toInt(), 2);
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(MovementWindows, BeforeTheLinesDuplicateInvoicesStopAnEntryAndUnknownThirdPartiesAreRegistered) {
    // Two EA headers of the same supplier both carry invoice 77.
    for (int n = 1; n <= 2; ++n)
        s().execute(QStringLiteral(
                        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE, FACTURA, "
                        "FECHA, FECHAFACTURA) VALUES ('01', 'EA', ?, 1, 800100200, 77, '2026-03-10', "
                        "'2026-03-10')"),
                    {n});
    ui::ScopedRecordingMessages messages;
    {
        TFrmMovimientoBodegas w(context(), services, choice("EA"));
        EXPECT_FALSE(w.prepareLines()); // an entry ("Suma") with a repeated invoice stops here
        // The message gives the count, 2, and the repeated invoice in brackets.
        EXPECT_EQ(messages->shown, QStringList{QStringLiteral("Existen 2 Facuras en el sistema : [77]")});
    }
    // The first window was destroyed with its block. The second opens FV, whose only header has
    // the unknown client 123456.
    messages->shown.clear();
    s().execute(QStringLiteral(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE, FACTURA, "
        "FECHA, FECHAFACTURA) VALUES ('01', 'FV', 1, 1, 123456, 1, '2026-03-10', '2026-03-10')"));
    TFrmMovimientoBodegas w(context(), services, choice("FV"));
    ASSERT_FALSE(w.thirdPartyBox()->isHidden());
    auto* name = w.thirdPartyBox()->findChild<QLineEdit*>(QStringLiteral("edtTerceroNombre"));
    EXPECT_EQ(w.thirdPartyBox()->findChild<QLineEdit*>(QStringLiteral("edtTerceroCedula"))->text(),
              QStringLiteral("123456"));
    // With the name empty the lines are refused. Once a name is typed, the third party is stored
    // under that NIT and the box is hidden.
    EXPECT_FALSE(w.prepareLines());
    EXPECT_EQ(messages->shown, QStringList{QStringLiteral("Escriba el nombre del tercero")});
    name->setText(QStringLiteral("JUAN PEREZ"));
    EXPECT_TRUE(w.prepareLines());
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT NOMBRE FROM PROVEEDORES WHERE NIT = 123456")).toString(),
              QStringLiteral("JUAN PEREZ"));
    EXPECT_TRUE(w.thirdPartyBox()->isHidden());
}

} // namespace

namespace {

TEST_F(MovementWindows, AnOrderReceiptTakesItsSupplierFromTheOrder) {
    // EN is marked as taking purchase orders, and order 12 of company 01 belongs to supplier 860,
    // whose address is VIA 40.
    s().execute(QStringLiteral("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, ORDENCOMPRA) "
                               "VALUES ('EN', 'ENTRADA POR ORDEN', 'S', 'C', 'S')"));
    s().execute(
        QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (860, 'ACEROS', 'VIA 40')"));
    s().execute(
        QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR) VALUES ('01', 12, 860)"));
    ui::ScopedRecordingMessages messages;
    TFrmMovimientoBodegas w(context(), services, choice("EN"));
    w.button(ui::MasterWindow::Button::Insert)->click();
    w.startEdit();
    auto* order = qobject_cast<QLineEdit*>(w.fieldWidget(QStringLiteral("ORDENCOMPRASALIDA")));
    order->setText(QStringLiteral("13"));
    // Order 13 does not exist and is refused with a message. Order 12 passes, and posting stores
    // the order number, the supplier as CLIENTE and its address as DESPACHARA.
    EXPECT_FALSE(w.checkOrder());
    EXPECT_EQ(messages->shown, QStringList{QStringLiteral("Orden de Compra No Existe")});
    order->setText(QStringLiteral("12"));
    EXPECT_TRUE(w.checkOrder());
    ASSERT_TRUE(w.post());
    const auto row = s().first(QStringLiteral("SELECT ORDENCOMPRASALIDA, CLIENTE, DESPACHARA FROM MOVIMIENTO "
                                              "WHERE DOCUMENTO = 'EN'"));
    EXPECT_EQ(row->at(0).toInt(), 12);
    EXPECT_EQ(row->at(1).toDouble(), 860.0);
    EXPECT_EQ(row->at(2).toString(), QStringLiteral("VIA 40"));
    EXPECT_EQ(w.thirdPartyName()->text(), QStringLiteral("ACEROS"));
}

TEST_F(MovementWindows, TheSupplierSearchAndTheCalendarFillTheHeaderFieldsTheyWereOpenedFrom) {
    // A second supplier, so the search lists 800100200 then 800300400; ordering by NIT or by name
    // gives the same order.
    s().execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (800300400, 'HIERROS LTDA')"));
    ui::ScopedRecordingMessages messages;
    TFrmMovimientoBodegas w(context(), services, choice("EA"));
    w.button(ui::MasterWindow::Button::Insert)->click();
    const auto field = [&](const char* column) {
        return qobject_cast<QLineEdit*>(w.fieldWidget(QString::fromLatin1(column)));
    };
    // Double-clicks a field, acting on the search or calendar it opens.
    const auto openFrom = [&](const char* column, const test::DialogAction& act) {
        // withModal needs a value from the step that opens the dialog; the 0 is discarded.
        test::withModal(act, [&] {
            QTest::mouseDClick(field(column), Qt::LeftButton);
            return 0;
        });
    };
    // Builds an action that only presses the named button.
    const auto press = [](const char* button) {
        return [button](QDialog& d) { d.findChild<QPushButton*>(QString::fromLatin1(button))->click(); };
    };
    // Down in the search box moves to the second row, HIERROS LTDA, before OK.
    const auto secondRowOk = [](QDialog& d) {
        QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("edtBuscar")), Qt::Key_Down);
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    };

    // Cancel leaves FECHA unchanged. OK writes the picked date as day/month/year, here 29/02/2024.
    const QString date = field("FECHA")->text();
    openFrom("FECHA", [](QDialog& d) {
        EXPECT_EQ(QStringLiteral("TFrmCalendario"), d.objectName());
        d.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 2, 29));
        d.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
    });
    EXPECT_EQ(date, field("FECHA")->text());
    openFrom("FECHA", [](QDialog& d) {
        d.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 2, 29));
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EXPECT_EQ(QStringLiteral("29/02/2024"), field("FECHA")->text());

    // Cancelling the supplier search keeps both the number and the shown name; picking the second
    // row sets them to 800300400 and HIERROS LTDA.
    const QString client = field("CLIENTE")->text(), clientName = w.thirdPartyName()->text();
    openFrom("CLIENTE", press("btnCancelar"));
    EXPECT_EQ(client, field("CLIENTE")->text());
    EXPECT_EQ(clientName, w.thirdPartyName()->text());
    openFrom("CLIENTE", [&](QDialog& d) {
        EXPECT_EQ(QStringLiteral("TFrmBuscarProveedor"), d.objectName());
        secondRowOk(d);
    });
    EXPECT_EQ(QStringLiteral("800300400"), field("CLIENTE")->text());
    EXPECT_EQ(QStringLiteral("HIERROS LTDA"), w.thirdPartyName()->text());
    // OK on the first row sets VENDEDOR to 800100200, and SOLICITADOPOR gets the same number.
    openFrom("VENDEDOR", press("btnOk"));
    EXPECT_EQ(QStringLiteral("800100200"), field("VENDEDOR")->text());
    EXPECT_EQ(QStringLiteral("800100200"), field("SOLICITADOPOR")->text());
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(MovementWindows, UtilitiesOfOtherPartsAreCalledWithTheCurrentDocumentOrSayTheyAreNotThere) {
    ui::ScopedRecordingMessages messages;
    // Header 7 has FECHAFACTURA 2026-03-01, earlier than its FECHA of 2026-03-10; the
    // production-order button below corrects this.
    s().execute(
        QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, FACTURA, "
                       "FECHAFACTURA, CLIENTE, STATUS) VALUES ('01', 'EA', 7, 1, '2026-03-10', 7, "
                       "'2026-03-01', 800100200, 'G')"));
    TFrmMovimientoBodegas w(context(), services, choice("EA"));
    ASSERT_EQ(w.currentKey().consecutivo, 7);

    // What is not installed yet says so.
    w.findChild<QPushButton*>(QStringLiteral("btnRecontabiliza"))->click();
    // Recontabiliza has no service behind it and shows kNotInstalled.
    EXPECT_EQ(messages->shown.takeLast(), movements::kNotInstalled);

    const auto& transfers = services.transfers;
    const auto& printed = services.printed;
    auto* number = w.findChild<QLineEdit*>(QStringLiteral("edtCargar"));
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    // The number to load starts at 1. "doce" is not a number and is refused, while 12 reaches
    // transferRemissions along with the current document 7.
    number->setText(QStringLiteral("doce"));
    w.findChild<QPushButton*>(QStringLiteral("btnCargar"))->click();
    EXPECT_EQ(messages->shown.takeLast(), QStringLiteral("Escriba el número a cargar"));
    number->setText(QStringLiteral("12"));
    w.findChild<QPushButton*>(QStringLiteral("btnCargar"))->click();
    // Reprint passes the current document, 7, and its type, EA, as the only print request.
    w.findChild<QPushButton*>(QStringLiteral("btnReimprimir"))->click();
    EXPECT_EQ(transfers, (std::vector<std::pair<int, int>>{{7, 12}}));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].document.consecutivo, 7);
    EXPECT_EQ(printed[0].type.documento, QStringLiteral("EA"));

    // An entry is no production issue: its invoice date is corrected and nothing else opens.
    w.findChild<QPushButton*>(QStringLiteral("btnOrdenProduccion"))->click();
    // FECHAFACTURA now equals FECHA, and no message was shown.
    EXPECT_EQ(
        s().scalar(QStringLiteral("SELECT FECHAFACTURA FROM MOVIMIENTO WHERE CONSECUTIVO = 7")).toDate(),
        QDate(2026, 3, 10));
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();

    // ADMIN sees the inflation-adjustment button and PEDRO with "1" does not. The sales-load
    // button on the chooser and the jewellery-sale button on the header window are hidden.
    movements::TFrmMovimiento chooser(context(), services, QStringLiteral("ADMIN"), QStringLiteral("1"));
    // Inflation adjustments are the administrator's and type "T" users' only.
    EXPECT_FALSE(chooser.findChild<QPushButton*>(QStringLiteral("btnAjustesInflacion"))->isHidden());
    movements::TFrmMovimiento clerk(context(), services, QStringLiteral("PEDRO"), QStringLiteral("1"));
    EXPECT_TRUE(clerk.findChild<QPushButton*>(QStringLiteral("btnAjustesInflacion"))->isHidden());
    EXPECT_TRUE(chooser.findChild<QPushButton*>(QStringLiteral("btnCargaVentas"))->isHidden());
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("btnVentaJoyas"))->isHidden());
}

} // namespace
