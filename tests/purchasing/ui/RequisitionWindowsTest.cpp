// Program 51 driven as the committee drives it: the chooser opens the window of each user's type, the
// clerk draws a requisition up, the resident changes a line and approves, an approver of another
// type is refused, and the director's print closes the requisition.

#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "purchasing/Requisitions.h"
#include "purchasing/ui/PurchasingPrograms.h"
#include "purchasing/ui/TFrmComiteCompras.h"
#include "purchasing/ui/TFrmRequisiciones.h"
#include "support/ProgramContext.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace purchasing;
using Window = TFrmComiteCompras;

// A company with a cost centre of 1,000,000, three items and a user of each type with an authoriser
// (cedula 1000 + code; users 1 and 4 may print); user 5 is of type 'T' and user 6 a resident without
// an authoriser record. Requisition 1 asks for 10 of item 1, 10 of item 2 and 5 of item 3.
class RequisitionWindows : public ::testing::Test {
  protected:
    // Requisition 1's lines are worth 10 x 2.5 + 10 x 100 + 5 x 1000 = 6,025 against the cost
    // centre's 1,000,000. The amounts and balances checked below are worked out from these
    // figures.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Cementos')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) "
                 "VALUES ('100', 'Torre A', '01', 1000000)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-1', 'G1', 1, 1, 'Cemento gris', 'UN', 2.5)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-2', 'G1', 1, 2, 'Arena', 'UN', 100)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-3', 'G1', 1, 3, 'Grava', 'UN', 1000)",
             })
            s().execute(QString::fromLatin1(sql));
        // The array is indexed by code - 1: codes 1 to 4 get types '1' to '4', code 5 gets 'T' and
        // code 6 gets '2'. user() keeps the same array, so the two must change together.
        const char* types[] = {"1", "2", "3", "4", "T", "2"};
        for (int code = 1; code <= 6; ++code) {
            s().execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (?, ?, ?)"),
                        {code, QStringLiteral("Usuario %1").arg(code), QString::fromLatin1(types[code - 1])});
            // Only codes 1 to 5 get an authoriser: cedula 1000 + code (1001 for user 1), CLAVE set
            // to the code as text, and IMPRIMIR 'S' only for 1 and 4. User 6 is left without one.
            if (code <= 5)
                s().execute(QStringLiteral("INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) "
                                           "VALUES (?, ?, ?, ?)"),
                            {1000 + code, QStringLiteral("Firma %1").arg(code), QString::number(code),
                             code == 1 || code == 4 ? QStringLiteral("S") : QStringLiteral("N")});
        }
        RequisitionHeader h;
        h.empresa = QStringLiteral("01");
        h.centroCosto = QStringLiteral("100");
        // The requisition is made through Requisitions rather than raw rows, and the tests find it
        // as consecutive 1.
        Requisitions(s()).create(1, h, {line(1, 10), line(2, 10), line(3, 5)});
    }
    db::Session& s() { return tdb.session(); }
    // Only the item and quantity are set; every other LineInput field keeps its default.
    static LineInput line(int producto, double cantidad) {
        LineInput l;
        l.producto = producto;
        l.cantidad = cantidad;
        return l;
    }
    static PurchasingUser user(int code) {
        const char* types[] = {"1", "2", "3", "4", "T", "2"};
        return {code, QStringLiteral("Usuario %1").arg(code), QString::fromLatin1(types[code - 1])};
    }
    // The lookup's result is dereferenced, so this is called only for codes 1 to 5, which have a
    // record.
    Authoriser signer(int code) { return *Authorisers::forUser(s(), code); }
    // The window is built for one stage and one user, with the recording output so that every
    // print lands in printed.
    std::unique_ptr<Window> window(Stage stage, int code) {
        return std::make_unique<Window>(test::windowContext(s()), stage, code, user(code).name, signer(code),
                                        nullptr, output);
    }
    template <typename T> T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    // Types into a cell of the lines grid as an editor commits it, then lets the grid fill again.
    void typeCell(QWidget& w, int row, int column, const QString& text) {
        child<QTableWidget>(w, "grdLineas")->item(row, column)->setText(text);
        QCoreApplication::processEvents();
    }
    // Each row comes back as its columns joined with '|', with a null column left empty; "1||" is
    // a row of 1 followed by two nulls.
    QStringList rows(const char* sql) { return test::rowsAsText(s(), QString::fromLatin1(sql)); }

    test::TestDatabase tdb;
    ui::ScopedRecordingMessages messages;
    std::vector<QString> printed;
    // Declared after printed, which it appends to, so printed is already constructed when this
    // member is initialised.
    RequisitionOutput output = [this](std::shared_ptr<const report::ReportData> data, QWidget*) {
        printed.push_back(data->definition().name);
    };
};

// The cedula label shows the authoriser's number with a thousands separator. For user 6, who has
// no authoriser, it shows the refusal text instead, and ">> &Continuar" is disabled.
TEST_F(RequisitionWindows, ProgramFiftyOneOpensTheWindowOfTheUsersType) {
    struct Case {
        int code;
        const char* cedula; // what the chooser shows
        const char* opens;  // the window ">> &Continuar" opens; empty for none
        const char* caption;
    };
    const Case cases[] = {
        {1, "1,001", "TFrmComiteCompras", "Requisiciones  Elaboracion"},
        {2, "1,002", "TFrmComiteApruebaResidente", "Aporbacion Residente"},
        {3, "1,003", "TFrmComiteApruebaIngeniero", "Aporbacion Ingeniero Obra"},
        {4, "1,004", "TFrmComiteApruebaFinanciero", "Aporbacion Director Administrativo"},
        {5, "1,005", "", ""},
        {6, "Usuario No Tiene Vinculo Para Ingresar", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TFrmRequisiciones w(test::windowContext(s()), user(c.code), nullptr, output);
        EXPECT_EQ(QStringLiteral("Usuario %1").arg(c.code), child<QLabel>(w, "lblUsuario")->text());
        EXPECT_EQ(QString::fromUtf8(c.cedula), child<QLabel>(w, "lblCedula")->text());
        auto* proceed = child<QPushButton>(w, "btnContinuar");
        EXPECT_EQ(c.code != 6, proceed->isEnabled());
        // Type 'T' and a missing record open no dialog. The click still runs, and no modal may
        // appear.
        if (!*c.opens) {
            // A type outside '1' to '4' opens nothing, and neither does a user without a record.
            test::click(w, "btnContinuar");
            EXPECT_EQ(nullptr, QApplication::activeModalWidget());
            continue;
        }
        QString opened, caption;
        // withModal hands the opened dialog to this lambda, which records its object name and
        // caption and then rejects it so the click in the second lambda can return.
        test::withModal(
            [&](QDialog& d) {
                opened = d.objectName();
                caption = d.windowTitle();
                d.reject();
            },
            [&] { test::click(w, "btnContinuar"); });
        EXPECT_EQ(QString::fromLatin1(c.opens), opened);
        EXPECT_EQ(QString::fromUtf8(c.caption), caption);
    }
    // No case raises a message, not even type 'T'.
    EXPECT_TRUE(messages->shown.isEmpty());
}

// The user getter is read on each run of program 51, so changing current between runs opens the
// chooser for that user. With no user, the cedula label carries the refusal text.
TEST_F(RequisitionWindows, TheProgramAsksWhoIsLoggedInWhenItOpens) {
    ui::ProgramDispatcher d;
    std::optional<PurchasingUser> current;
    registerPrograms(d, test::windowContext(s()), [&] { return current; });
    for (const auto& [who, shown] : std::vector<std::pair<std::optional<PurchasingUser>, QString>>{
             {std::nullopt, "Usuario No Tiene Vinculo Para Ingresar"}, {user(3), "1,003"}}) {
        current = who;
        QString cedula;
        test::withModal(
            [&](QDialog& dialog) {
                cedula = child<QLabel>(dialog, "lblCedula")->text();
                dialog.reject();
            },
            [&] { d.run(QStringLiteral("51"), nullptr); });
        EXPECT_EQ(shown, cedula);
    }
}

TEST_F(RequisitionWindows, TheResidentsChangedLineKeepsItsQuantityThroughTheApprovals) {
    auto w = window(Stage::Residente, 2);
    // Only the remarks are open to the resident, who may not print.
    EXPECT_FALSE(child<QComboBox>(*w, "cmbCentroCosto")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(*w, "edtSede")->isEnabled());
    EXPECT_FALSE(child<QTableWidget>(*w, "grdLineas")->isEnabled());
    EXPECT_EQ(QStringLiteral("1"), child<QLabel>(*w, "lblConsecutivo")->text());
    child<QPlainTextEdit>(*w, "edtObservaciones")->setPlainText("Revisado en obra");

    // OK in the resident's stage stores cedula 1002 and the remarks, then switches to line mode
    // with the header group closed. Print stays off because authoriser 1002 has IMPRIMIR 'N'.
    test::click(*w, "btnOK");
    EXPECT_TRUE(w->inLineMode());
    EXPECT_FALSE(child<QGroupBox>(*w, "grpInicio")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*w, "btnImprimir")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*w, "btnConPpto")->isEnabled());
    EXPECT_EQ((QStringList{"1002|Revisado en obra"}),
              rows("SELECT CEDULARESIDENTE, OBSERVACIONES FROM COMITECOMPRAS"));
    // Line 2 from 10 to 8: the resident's quantity with it, and the amount and totals follow.
    typeCell(*w, 1, Window::ColCantidad, "8");
    EXPECT_EQ((QStringList{"1|10|10|10", "2|8|10|8", "3|5|5|5"}),
              rows("SELECT LINEA, CANTIDAD, CANTIDADSOLICITUD, CANTIDADRESIDENTE FROM COMITECOMPRASDETALLE "
                   "ORDER BY LINEA"));
    auto* grid = child<QTableWidget>(*w, "grdLineas");
    EXPECT_EQ(QStringLiteral("800.00"), grid->item(1, Window::ColSubtotal)->text());
    EXPECT_EQ(QStringLiteral("5,825.00"), child<QLabel>(*w, "lblValorCompra")->text());
    EXPECT_EQ(QStringLiteral("994,175.00"), child<QLabel>(*w, "lblSaldoPresupuesto")->text());
    EXPECT_EQ(QStringLiteral("1,000,000.00"), child<QLabel>(*w, "lblPresupuesto")->text());

    // The clerk adds a line meanwhile; "OK" again passes it at its quantity, the changed line stays.
    Requisitions(s()).saveLine(Stage::Elaboracion, "01", 1, line(1, 4));
    test::click(*w, "btnEncabezado");
    EXPECT_FALSE(w->inLineMode());
    test::click(*w, "btnOK");
    EXPECT_EQ((QStringList{"1|10", "2|8", "3|5", "4|4"}),
              rows("SELECT LINEA, CANTIDADRESIDENTE FROM COMITECOMPRASDETALLE ORDER BY LINEA"));
    EXPECT_EQ(5, grid->rowCount()); // four lines and the row for a new one
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join("; ").toStdString();
}

TEST_F(RequisitionWindows, AnApproverOfAnotherTypeOrWithoutARecordChangesNothing) {
    struct Case {
        Stage stage;
        int code;
        const char* message;
    };
    // User 6 has no authoriser record, so the windows are given this signer directly instead of
    // one from signer().
    const Authoriser someone{1002, "Firma 2", "2", false, 0};
    // Stage Ingeniero with a type '2' user and stage Director with a type '3' user are both
    // refused. The resident stage with user 6, who has no record, gets the missing-record text.
    for (const Case& c : {Case{Stage::Ingeniero, 2, "Usuario No Autorizado"},
                          Case{Stage::Director, 3, "Usuario No Autorizado"},
                          Case{Stage::Residente, 6, "Usuario No Tiene Vinculo Para Ingresar"}}) {
        // Cleared for each case, so each case expects exactly its own single message.
        messages->shown.clear();
        Window w(test::windowContext(s()), c.stage, c.code, "Alguien", someone, nullptr, output);
        child<QPlainTextEdit>(w, "edtObservaciones")->setPlainText("cambiado");
        test::click(w, "btnOK");
        EXPECT_EQ(QStringList{QString::fromUtf8(c.message)}, messages->shown);
        EXPECT_FALSE(w.inLineMode());
    }
    // No case reached the database: there is no signer's cedula and no remarks, and all three
    // lines still lack a resident quantity.
    EXPECT_EQ((QStringList{"|||"}), rows("SELECT CEDULARESIDENTE, CEDULAINGENIERO, CEDULAFINANCIERO, "
                                         "OBSERVACIONES FROM COMITECOMPRAS"));
    EXPECT_EQ((QStringList{"3"}),
              rows("SELECT COUNT(*) FROM COMITECOMPRASDETALLE WHERE CANTIDADRESIDENTE IS NULL"));
}

TEST_F(RequisitionWindows, TheClerkDrawsUpARequisitionAndPrintsIt) {
    auto w = window(Stage::Elaboracion, 1);
    EXPECT_EQ(QStringLiteral("TFrmComiteCompras"), w->objectName());
    // Insert empties the consecutive label; a number is given only when OK saves the header.
    test::click(*w, "btnInsertar");
    EXPECT_TRUE(child<QLabel>(*w, "lblConsecutivo")->text().isEmpty());
    auto* centro = child<QComboBox>(*w, "cmbCentroCosto");
    // The cost centre is chosen by its item data, the code "100", not by the name shown.
    centro->setCurrentIndex(centro->findData("100"));
    child<QLineEdit>(*w, "edtSede")->setText("Obra 2");
    test::click(*w, "btnOK");
    ASSERT_TRUE(w->inLineMode());
    // Requisition 1 already exists from SetUp, so the new one is 2, stamped with the clerk's
    // cedula 1001.
    EXPECT_EQ(2, w->numero());
    EXPECT_EQ((QStringList{"2|100|Obra 2|1001"}),
              rows("SELECT CONSECUTIVO, CENTROCOSTO, SEDE, CEDULASOLICITA FROM COMITECOMPRAS "
                   "WHERE CONSECUTIVO = 2"));
    // The item brings its unit and price; 3 x 2.5 = 7.5 goes to the even 8.
    typeCell(*w, 0, Window::ColProducto, "1");
    typeCell(*w, 0, Window::ColCantidad, "3");
    EXPECT_EQ((QStringList{"1|1|UN|3|2.5|8|3"}),
              rows("SELECT LINEA, PRODUCTO, UNIDADCOMPRA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, "
                   "CANTIDADSOLICITUD FROM COMITECOMPRASDETALLE WHERE CONSECUTIVO = 2"));
    auto* grid = child<QTableWidget>(*w, "grdLineas");
    EXPECT_EQ(QStringLiteral("Cemento gris"), grid->item(0, Window::ColNombre)->text());
    // A quantity that is not a number is told and the line stays as it was.
    typeCell(*w, 0, Window::ColCantidad, "tres");
    EXPECT_EQ(QStringList{"Cantidad no es un número: tres"}, messages->shown);
    EXPECT_EQ(QStringLiteral("3"), grid->item(0, Window::ColCantidad)->text());

    // User 1 may print. Both prints go out, and neither one sets STATUS on requisition 1 or 2.
    test::click(*w, "btnImprimir");
    test::click(*w, "btnConPpto");
    EXPECT_EQ((std::vector<QString>{"requisicion", "comite-valorizado"}), printed);
    EXPECT_EQ((QStringList{"1|", "2|"}), rows("SELECT CONSECUTIVO, STATUS FROM COMITECOMPRAS ORDER BY 1"));
}

TEST_F(RequisitionWindows, TheDirectorsPrintClosesTheRequisitionAndTheQuickFindMoves) {
    RequisitionHeader h;
    h.empresa = QStringLiteral("01");
    // Creates requisition 2, with one unit of item 2 and no cost centre.
    Requisitions(s()).create(1, h, {line(2, 1)});
    auto w = window(Stage::Director, 4);
    // The engineer and the director neither add nor delete requisitions.
    EXPECT_EQ(nullptr, w->findChild<QWidget*>("btnInsertar"));
    EXPECT_EQ(nullptr, w->findChild<QWidget*>("btnEliminar"));
    // Each change of the find text takes effect at once. Text that is not a number, a number with
    // no requisition, and empty text all leave the window on 2.
    auto* find = child<QLineEdit>(*w, "edtBuscar");
    find->setText("2");
    EXPECT_EQ(2, w->numero());
    for (const char* typed : {"x", "9", ""}) {
        find->setText(QString::fromLatin1(typed));
        EXPECT_EQ(2, w->numero()) << typed;
    }
    // Director 4 signs on OK, and the print marks requisition 2 with 'C'. Requisition 1 keeps its
    // columns empty.
    test::click(*w, "btnOK");
    test::click(*w, "btnImprimir");
    EXPECT_EQ(std::vector<QString>{"requisicion"}, printed);
    EXPECT_EQ((QStringList{"1||", "2|1004|C"}),
              rows("SELECT CONSECUTIVO, CEDULAFINANCIERO, STATUS FROM COMITECOMPRAS ORDER BY 1"));
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join("; ").toStdString();
}

} // namespace
