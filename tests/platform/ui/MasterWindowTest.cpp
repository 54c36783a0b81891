/*
 * Tests ui::MasterWindow, a table-maintenance window built from a MasterWindowDeclaration. Field
 * widgets named "fld" plus the column edit one row. A navigator of "nav" buttons, a search box
 * edtRegistro and a grid grdDatos move through the table. Each test seeds rows in its own test
 * database, builds a window, and drives it with QTest clicks and keys. It then checks the widgets,
 * the dataset state (Browse, Edit or Insert) and the rows actually stored. The messages recorder
 * captures every message shown and answers questions from the answers and choices queued
 * beforehand.
 */
#include "platform/ui/MasterWindow.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Button = ui::MasterWindow::Button;
using Decl = ui::MasterWindowDeclaration;
using Kind = Decl::Field::Kind;

// Both declarations use this hint; the window must show it as the search box's tooltip.
const QString kHint = QStringLiteral("Teclee Codigo O Flechas Para Buscar el registro");

// BODEGAS has a numeric key, BODEGA, and sets no search column or search mode.
Decl bodegas() {
    return Decl{.table = QStringLiteral("BODEGAS"),
                .key = {QStringLiteral("BODEGA")},
                .caption = QStringLiteral("Bodegas"),
                .heading = QStringLiteral("B O D E G A S"),
                .fields = {{.column = QStringLiteral("BODEGA"),
                            .label = QStringLiteral("Código Bodega  :"),
                            .kind = Kind::Number},
                           {.column = QStringLiteral("NOMBRE"), .label = QStringLiteral("Nombre Bodega:")}},
                .grid = {{QStringLiteral("BODEGA"), QStringLiteral("Código")},
                         {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")}},
                .searchHint = kHint};
}

// UNIDADES sets no key, but searches on its UNIDAD code in the mode each test passes in.
Decl unidades(Decl::Search search) {
    return Decl{.table = QStringLiteral("UNIDADES"),
                .caption = QStringLiteral("Unidades de Movimiento"),
                .heading = QStringLiteral("U N I D A D E S"),
                .fields = {{.column = QStringLiteral("UNIDAD"), .label = QStringLiteral("Código Unidad  :")},
                           {.column = QStringLiteral("NOMBRE"), .label = QStringLiteral("Nombre Unidad  :")}},
                .grid = {{QStringLiteral("UNIDAD"), QStringLiteral("Código")},
                         {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")}},
                .searchColumn = QStringLiteral("UNIDAD"),
                .search = search,
                .searchHint = kHint};
}

// Each test gets its own database and message recorder. context() pairs the session with the
// fixture's report registry.
class MasterWindowTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    ui::ScopedRecordingMessages messages;
    report::Registry reports;

    ui::WindowContext context() { return {tdb.session(), reports}; }

    // Codes 1, 3 and 5, so First, Next and Last give 1, 3 and 5.
    void seedBodegas() {
        for (auto [code, name] : {std::pair{1, "Principal"}, {3, "Repuestos"}, {5, "Patio"}})
            tdb.session().execute("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (?, ?)", {code, name});
    }
    // KG, LT and UN, which is also their order by code; windows open on KG.
    void seedUnidades() {
        for (auto [code, name] : {std::pair{"KG", "Kilogramo"}, {"LT", "Litro"}, {"UN", "Unidad"}})
            tdb.session().execute("INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES (?, ?)", {code, name});
    }
    QString nameOfBodega(int code) {
        auto row = tdb.session().first("SELECT NOMBRE FROM BODEGAS WHERE BODEGA = ?", {code});
        return row ? row->text("NOMBRE") : QStringLiteral("<none>");
    }

    static QLineEdit* line(ui::MasterWindow& w, const char* name) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static void click(ui::MasterWindow& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(nullptr, b) << name;
        // Asserting enabled first makes a step that presses a disabled button fail, instead of the
        // click being silently ignored.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The navigator buttons that are enabled, by object name.
    static QStringList enabled(ui::MasterWindow& w) {
        // Only buttons named "nav..." are counted, and the list is sorted so the comparison does
        // not depend on child order.
        QStringList out;
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("nav")) && b->isEnabled()) out << b->objectName();
        out.sort();
        return out;
    }
    static void show(ui::MasterWindow& w) {
        // The window must be active for the tests whose keys go through QApplication::focusWidget.
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

// Takes its list by value, so it returns a sorted copy and leaves the caller's list as it was.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

TEST_F(MasterWindowTest, NavigatorButtonsFollowTheStateAndPosition) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    EXPECT_EQ(QStringLiteral("Bodegas"), w.windowTitle());
    EXPECT_EQ(kHint, line(w, "edtRegistro")->toolTip());
    EXPECT_EQ(QStringLiteral("1"), line(w, "fldBODEGA")->text());
    EXPECT_EQ(QStringLiteral("Principal"), line(w, "fldNOMBRE")->text());

    struct Step {
        const char* press; // nullptr: as opened
        QString key;
        QStringList enabled;
    };
    // In Browse with at least one row, these four are on whatever the position. First and Prior
    // are added away from the first row, and Next and Last away from the last.
    const QStringList browseAlways{"navInsert", "navDelete", "navEdit", "navRefresh"};
    // Opening on 1 allows only forward moves. On 3 every move is allowed, and on 5 only backward
    // moves. Edit and Insert leave just Post and Cancel, and Insert clears the key field.
    const std::vector<Step> steps{
        {nullptr, "1", sorted(browseAlways + QStringList{"navNext", "navLast"})},
        {"navNext", "3", sorted(browseAlways + QStringList{"navFirst", "navPrior", "navNext", "navLast"})},
        {"navLast", "5", sorted(browseAlways + QStringList{"navFirst", "navPrior"})},
        {"navEdit", "5", sorted({"navPost", "navCancel"})},
        {"navCancel", "5", sorted(browseAlways + QStringList{"navFirst", "navPrior"})},
        {"navFirst", "1", sorted(browseAlways + QStringList{"navNext", "navLast"})},
        {"navInsert", "", sorted({"navPost", "navCancel"})},
    };
    for (const auto& s : steps) {
        if (s.press) click(w, s.press);
        const QString at = QString::fromLatin1(s.press ? s.press : "open");
        EXPECT_EQ(s.key, line(w, "fldBODEGA")->text()) << at.toStdString();
        EXPECT_EQ(s.enabled, enabled(w)) << at.toStdString();
        // After any navigator button the key field has the focus.
        if (s.press) {
            // After any navigator button, focus returns to the key field, ready for typing.
            EXPECT_EQ(w.fieldWidget("BODEGA"), w.focusWidget()) << at.toStdString();
        }
    }
    // Neither searching nor the grid can move the row while it is being written.
    EXPECT_FALSE(line(w, "edtRegistro")->isEnabled());
    EXPECT_FALSE(w.findChild<QTableView*>("grdDatos")->isEnabled());
}

TEST_F(MasterWindowTest, AWindowWhoseListIsNotRegisteredIsRefusedWhenBuilt) {
    Decl d = bodegas();
    d.report = report::ReportId("no-registrado");
    // The fixture's registry has no report with this id, so building the window throws instead of
    // opening.
    EXPECT_THROW(ui::MasterWindow(context(), d), std::logic_error);
}

TEST_F(MasterWindowTest, EmptyTableOffersOnlyInsertAndRefresh) {
    ui::MasterWindow w(context(), bodegas());
    // With no rows there is nothing to move to, edit or delete; only Insert and Refresh remain.
    EXPECT_EQ(sorted({"navInsert", "navRefresh"}), enabled(w));
    EXPECT_EQ(QString(), line(w, "fldBODEGA")->text());
}

TEST_F(MasterWindowTest, InsertTypedWithEnterIsPostedAndReadBack) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    show(w);
    click(w, "navInsert");
    QTest::keyClicks(line(w, "fldBODEGA"), "7");
    // Enter in a field moves focus on to the next field, which the ASSERT below confirms.
    QTest::keyClick(line(w, "fldBODEGA"), Qt::Key_Return);
    ASSERT_EQ(line(w, "fldNOMBRE"), QApplication::focusWidget());
    QTest::keyClicks(line(w, "fldNOMBRE"), "Bodega Norte");
    click(w, "navPost");

    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    EXPECT_EQ(db::Dataset::State::Browse, w.dataset().state());
    EXPECT_EQ(QStringLiteral("Bodega Norte"), nameOfBodega(7));
    EXPECT_EQ(QStringLiteral("7"), line(w, "fldBODEGA")->text());
    // The grid lists the new row and stands on it.
    auto* grid = w.findChild<QTableView*>("grdDatos");
    // Posting reads the rows again. The grid now has the three seeded rows plus 7 and stands on 7,
    // and keyAt gives one value for each key column.
    EXPECT_EQ(4, w.model().rowCount());
    EXPECT_EQ(QVariantList{7}, w.model().keyAt(grid->currentIndex().row()));
}

TEST_F(MasterWindowTest, TypingIntoABrowsedRowEditsItAndPostWritesOnlyThatRow) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    click(w, "navNext");
    auto* nombre = line(w, "fldNOMBRE");
    nombre->selectAll();
    // Typing into a browsed field switches the dataset to Edit on its own, without pressing
    // navEdit.
    QTest::keyClicks(nombre, "Repuestos y Llantas");
    EXPECT_EQ(db::Dataset::State::Edit, w.dataset().state());
    click(w, "navPost");
    EXPECT_EQ(QStringLiteral("Repuestos y Llantas"), nameOfBodega(3));
    EXPECT_EQ(QStringLiteral("Principal"), nameOfBodega(1));
    EXPECT_EQ(QStringLiteral("Patio"), nameOfBodega(5));
}

TEST_F(MasterWindowTest, RefusedPostShowsTheReasonAndKeepsTheTypedRow) {
    struct Case {
        const char* key;
        const char* expectedText; // part of the message shown
    };
    // A duplicate key passes the window's checks and is refused by the engine, whose message names
    // PK_BODEGAS. Text that is not a whole number is refused by the window before anything is
    // sent.
    const Case cases[] = {
        {"3", "PK_BODEGAS"},                     // the engine's own text of a duplicate key
        {"3x", "'3x' no es un número válido"},   // refused before it reaches the database
        {"2.5", "'2.5' no es un número válido"}, // the key is a whole number
    };
    seedBodegas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The recorder is shared by the whole test, so each case clears it before counting its own
        // message.
        messages->shown.clear();
        ui::MasterWindow w(context(), bodegas());
        click(w, "navInsert");
        QTest::keyClicks(line(w, "fldBODEGA"), c.key);
        QTest::keyClicks(line(w, "fldNOMBRE"), "Otra");
        click(w, "navPost");

        ASSERT_EQ(1, messages->shown.size());
        EXPECT_TRUE(messages->shown[0].contains(QString::fromUtf8(c.expectedText)))
            << messages->shown[0].toStdString();
        // After any refusal the window stays in Insert with both typed values, offering only Post
        // and Cancel.
        EXPECT_EQ(db::Dataset::State::Insert, w.dataset().state());
        EXPECT_EQ(QString::fromLatin1(c.key), line(w, "fldBODEGA")->text());
        EXPECT_EQ(QStringLiteral("Otra"), line(w, "fldNOMBRE")->text());
        EXPECT_EQ(sorted({"navPost", "navCancel"}), enabled(w));
    }
    // The refused inserts left the table as seeded: three rows, and warehouse 3 still named
    // Repuestos.
    EXPECT_EQ(QStringLiteral("Repuestos"), nameOfBodega(3));
    EXPECT_EQ(3, tdb.session().scalar("SELECT COUNT(*) FROM BODEGAS").toInt());
}

TEST_F(MasterWindowTest, CorrectingTheKeyAfterARefusalPostsTheRow) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    click(w, "navInsert");
    QTest::keyClicks(line(w, "fldBODEGA"), "3");
    QTest::keyClicks(line(w, "fldNOMBRE"), "Otra");
    click(w, "navPost");
    // One refusal so far. The second post, with key 4, must add no message and write the row.
    ASSERT_EQ(1, messages->shown.size());
    line(w, "fldBODEGA")->selectAll();
    QTest::keyClicks(line(w, "fldBODEGA"), "4");
    click(w, "navPost");
    EXPECT_EQ(1, messages->shown.size());
    EXPECT_EQ(QStringLiteral("Otra"), nameOfBodega(4));
    EXPECT_EQ(db::Dataset::State::Browse, w.dataset().state());
}

TEST_F(MasterWindowTest, CancelRestoresTheRowAndWritesNothing) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    click(w, "navNext");
    click(w, "navEdit");
    line(w, "fldNOMBRE")->selectAll();
    QTest::keyClicks(line(w, "fldNOMBRE"), "Cambiado");
    click(w, "navCancel");
    // Cancelling an edit puts the stored value back in the field, and nothing reaches the
    // database.
    EXPECT_EQ(QStringLiteral("Repuestos"), line(w, "fldNOMBRE")->text());
    EXPECT_EQ(QStringLiteral("Repuestos"), nameOfBodega(3));

    // A cancelled new row leaves the window on the row it came from.
    click(w, "navInsert");
    QTest::keyClicks(line(w, "fldBODEGA"), "9");
    click(w, "navCancel");
    // Cancelling the insert returns to warehouse 3, the row shown before Insert, and key 9 is
    // never written.
    EXPECT_EQ(QStringLiteral("3"), line(w, "fldBODEGA")->text());
    EXPECT_EQ(QStringLiteral("<none>"), nameOfBodega(9));
    EXPECT_EQ(db::Dataset::State::Browse, w.dataset().state());
}

TEST_F(MasterWindowTest, KeySearchIsExactOrNearestAsDeclared) {
    struct Case {
        Decl::Search search;
        const char* typed;
        const char* expected; // the row the window stands on, starting from "KG"
    };
    // The window always starts on KG. With Exact, only an equal code moves it; "M", "L" and
    // lower-case "un" leave it on KG. With Nearest, it moves to the first code at or after the
    // text, so "M" goes to UN and "L" to LT.
    const Case cases[] = {
        {Decl::Search::Exact, "LT", "LT"},  {Decl::Search::Exact, "M", "KG"}, // none: stays
        {Decl::Search::Exact, "L", "KG"},   {Decl::Search::Nearest, "M", "UN"},
        {Decl::Search::Nearest, "L", "LT"}, {Decl::Search::Nearest, "LT", "LT"},
        {Decl::Search::Exact, "un", "KG"}, // codes compare case-sensitively
    };
    seedUnidades();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::MasterWindow w(context(), unidades(c.search));
        QTest::keyClicks(line(w, "edtRegistro"), c.typed);
        EXPECT_EQ(QString::fromLatin1(c.expected), line(w, "fldUNIDAD")->text());
        auto* grid = w.findChild<QTableView*>("grdDatos");
        // The grid's current row follows the search as well.
        EXPECT_EQ(QVariantList{QString::fromLatin1(c.expected)}, w.model().keyAt(grid->currentIndex().row()));
    }
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(MasterWindowTest, ClickingAGridRowMovesTheFields) {
    seedUnidades();
    ui::MasterWindow w(context(), unidades(Decl::Search::Exact));
    auto* grid = w.findChild<QTableView*>("grdDatos");
    // Choosing row 2 in the grid (any column) moves the fields to UN, the third code.
    grid->setCurrentIndex(w.model().index(2, 1));
    EXPECT_EQ(QStringLiteral("UN"), line(w, "fldUNIDAD")->text());
    EXPECT_EQ(QStringLiteral("Unidad"), line(w, "fldNOMBRE")->text());
}

TEST_F(MasterWindowTest, DeleteAsksAndNoKeepsTheRow) {
    seedUnidades();
    ui::MasterWindow w(context(), unidades(Decl::Search::Exact));
    click(w, "navNext");
    // The answer queued here is given to the next yes/no question the window asks.
    messages->answers = {false};
    click(w, "navDelete");
    EXPECT_EQ(QStringList{ui::MasterWindow::kDeleteQuestion}, messages->shown);
    EXPECT_EQ(QStringLiteral("LT"), line(w, "fldUNIDAD")->text());
    EXPECT_EQ(3, w.model().rowCount());

    messages->answers = {true};
    click(w, "navDelete");
    // The second delete asked again, making two recorded questions. The row was removed, and the
    // window moved on to UN.
    EXPECT_EQ(2, messages->shown.size());
    auto gone = tdb.session().first("SELECT UNIDAD FROM UNIDADES WHERE UNIDAD = 'LT'");
    EXPECT_FALSE(gone);
    // The window moves on to the next row.
    EXPECT_EQ(QStringLiteral("UN"), line(w, "fldUNIDAD")->text());
    EXPECT_EQ(2, w.model().rowCount());
}

TEST_F(MasterWindowTest, FieldKindsShowAndStoreTheirColumnValues) {
    // The fixture row holds CENTROCOSTOS 'S', OPERADOR 'R', a two-line memo and PONDERADOR 1234.5.
    // Each field kind must show these and store edits back in the column's own form.
    tdb.session().execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, CENTROCOSTOS, OPERADOR, "
                          "RESOLUCIONFACTURACION, PONDERADOR) VALUES ('FV', 'Factura', 'S', 'R', ?, 1234.5)",
                          {QStringLiteral("Resolución 1\nVigente")});
    const Decl documentos{
        .table = QStringLiteral("DOCUMENTOS"),
        .caption = QStringLiteral("Documentos"),
        .fields = {{.column = QStringLiteral("DOCUMENTO"), .label = QStringLiteral("Código Documento  :")},
                   {.column = QStringLiteral("CENTROCOSTOS"),
                    .label = QStringLiteral("Manejo Centro de Costos"),
                    .kind = Kind::Tick},
                   {.column = QStringLiteral("OPERADOR"),
                    .label = QStringLiteral("Operador"),
                    .kind = Kind::Choice,
                    .choices = {{QStringLiteral("Suma"), QStringLiteral("S")},
                                {QStringLiteral("Resta"), QStringLiteral("R")},
                                {QStringLiteral("Sin Cantidad"), QStringLiteral("N")}}},
                   {.column = QStringLiteral("RESOLUCIONFACTURACION"),
                    .label = QString(),
                    .kind = Kind::Memo},
                   {.column = QStringLiteral("PONDERADOR"),
                    .label = QStringLiteral("Ponderador"),
                    .kind = Kind::Number,
                    .mask = QStringLiteral("###,###.00")}},
        .grid = {{QStringLiteral("DOCUMENTO"), {}}, {QStringLiteral("NOMBRE"), {}}}};
    ui::MasterWindow w(context(), documentos);
    auto* tick = w.findChild<QCheckBox*>("fldCENTROCOSTOS");
    auto* choice = w.findChild<QComboBox*>("fldOPERADOR");
    auto* memo = w.findChild<QPlainTextEdit*>("fldRESOLUCIONFACTURACION");
    // The edit's maximum length comes from the column's declared size.
    EXPECT_EQ(5, line(w, "fldDOCUMENTO")->maxLength()); // CHAR(5)
    EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(QStringLiteral("Resta"), choice->currentText());
    EXPECT_EQ(QStringLiteral("Resolución 1\nVigente"), memo->toPlainText());
    // The mask ###,###.00 shows 1234.5 with a thousands separator and two decimals.
    EXPECT_EQ(QStringLiteral("1,234.50"), line(w, "fldPONDERADOR")->text());

    click(w, "navEdit");
    // Clearing the tick stores 'N'. Choice index 0, "Suma", stores its code 'S'. The masked text
    // 2,000.75 is read back as 2000.75.
    tick->click();
    choice->setCurrentIndex(0);
    line(w, "fldPONDERADOR")->selectAll();
    QTest::keyClicks(line(w, "fldPONDERADOR"), "2,000.75");
    click(w, "navPost");
    ASSERT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    const auto row = tdb.session().first("SELECT * FROM DOCUMENTOS WHERE DOCUMENTO = 'FV'");
    ASSERT_TRUE(row);
    EXPECT_EQ(QStringLiteral("N"), row->text("CENTROCOSTOS"));
    EXPECT_EQ(QStringLiteral("S"), row->text("OPERADOR"));
    EXPECT_DOUBLE_EQ(2000.75, row->number("PONDERADOR"));
    // Columns that were not edited, and NOMBRE, which has no field at all, keep their values
    // through the post.
    EXPECT_EQ(QStringLiteral("Resolución 1\nVigente"), row->text("RESOLUCIONFACTURACION"));
    EXPECT_EQ(QStringLiteral("Factura"), row->text("NOMBRE"));
}

TEST_F(MasterWindowTest, DatesAreTypedDayFirstAndAnImpossibleDateIsRefused) {
    const Decl empresas{
        .table = QStringLiteral("EMPRESAS"),
        .caption = QStringLiteral("MANTENIMIENTO EMPRESAS"),
        .fields = {{.column = QStringLiteral("EMPRESA"), .label = QStringLiteral("Código Empresa  :")},
                   {.column = QStringLiteral("FECHACORTE"),
                    .label = QStringLiteral("Fecha Corte :"),
                    .kind = Kind::Date}},
        .grid = {{QStringLiteral("EMPRESA"), QStringLiteral("Código")}}};
    ui::MasterWindow w(context(), empresas);
    click(w, "navInsert");
    QTest::keyClicks(line(w, "fldEMPRESA"), "01");
    // Dates are typed day first. 31/02/2026 names a day February does not have, so the post is
    // refused and the window stays in Insert.
    QTest::keyClicks(line(w, "fldFECHACORTE"), "31/02/2026");
    click(w, "navPost");
    EXPECT_EQ(QStringList{QStringLiteral("'31/02/2026' no es una fecha válida")}, messages->shown);
    EXPECT_EQ(db::Dataset::State::Insert, w.dataset().state());

    line(w, "fldFECHACORTE")->clear();
    QTest::keyClicks(line(w, "fldFECHACORTE"), "31/01/2026");
    click(w, "navPost");
    // Still one message: the corrected date 31/01/2026 posts cleanly, is stored as 31 January 2026
    // and is shown back in the same day-first form.
    EXPECT_EQ(1, messages->shown.size());
    EXPECT_EQ(
        QDate(2026, 1, 31),
        tdb.session().scalar("SELECT FECHACORTE FROM EMPRESAS WHERE EMPRESA = '01'").toDateTime().date());
    EXPECT_EQ(QStringLiteral("31/01/2026"), line(w, "fldFECHACORTE")->text());
}

// Esc and the close box while a row is written: the user is asked, and the window does what was
// answered; a row that was only browsed closes at once.
TEST_F(MasterWindowTest, LeavingWhileARowIsWrittenAsksAndDoesWhatTheUserChose) {
    using Leave = ui::MasterWindow::Leave;
    struct Case {
        bool escape; // else the close box
        Leave answer;
        bool closes;
        const char* stored; // the name of warehouse 3 afterwards
    };
    // Every answer is tried for both Esc and the close box. Save writes the edit and closes,
    // Discard closes without writing, and Stay keeps the window open in Edit with the typed text.
    const Case cases[] = {
        {true, Leave::Save, true, "Repuestos Centro"}, {true, Leave::Discard, true, "Repuestos"},
        {true, Leave::Stay, false, "Repuestos"},       {false, Leave::Save, true, "Repuestos Centro"},
        {false, Leave::Discard, true, "Repuestos"},    {false, Leave::Stay, false, "Repuestos"},
    };
    seedBodegas();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.escape ? "Esc " : "close ") + std::to_string(int(c.answer)));
        // Save cases rename warehouse 3, so each case first puts its seeded name back.
        tdb.session().execute("UPDATE BODEGAS SET NOMBRE = 'Repuestos' WHERE BODEGA = 3");
        messages->shown.clear();
        ui::MasterWindow w(context(), bodegas());
        show(w);
        click(w, "navNext");
        auto* nombre = line(w, "fldNOMBRE");
        nombre->setFocus();
        nombre->selectAll();
        QTest::keyClicks(nombre, "Repuestos Centro");
        ASSERT_EQ(db::Dataset::State::Edit, w.dataset().state());

        // choices supplies the reply to the three-way question, as the integer value of Leave.
        messages->choices = {int(c.answer)};
        if (c.escape)
            QTest::keyClick(nombre, Qt::Key_Escape);
        else
            w.close();
        EXPECT_EQ(QStringList{ui::MasterWindow::kUnsavedQuestion}, messages->shown);
        // The window is hidden exactly when the answer closes it.
        EXPECT_EQ(!c.closes, w.isVisible());
        EXPECT_EQ(QString::fromUtf8(c.stored), nameOfBodega(3));
        if (!c.closes) {
            EXPECT_EQ(db::Dataset::State::Edit, w.dataset().state());
            EXPECT_EQ(QStringLiteral("Repuestos Centro"), nombre->text());
        }
    }

    // A save the database refuses keeps the window open with what was typed.
    messages->shown.clear();
    // A new row with the existing key 3, answered Save on close, fails at the database. close()
    // returns false. The question and then the refusal naming PK_BODEGAS are recorded, and the
    // typed row stays in Insert.
    ui::MasterWindow w(context(), bodegas());
    show(w);
    click(w, "navInsert");
    QTest::keyClicks(line(w, "fldBODEGA"), "3");
    QTest::keyClicks(line(w, "fldNOMBRE"), "Otra");
    messages->choices = {int(Leave::Save)};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(2, messages->shown.size());
    EXPECT_TRUE(messages->shown[1].contains(QStringLiteral("PK_BODEGAS")))
        << messages->shown[1].toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(db::Dataset::State::Insert, w.dataset().state());
    EXPECT_EQ(QStringLiteral("Otra"), line(w, "fldNOMBRE")->text());

    // Once the row is cancelled nothing is asked.
    click(w, "navCancel");
    messages->shown.clear();
    // Back in Browse, Esc closes the window at once, without a question.
    QTest::keyClick(line(w, "fldNOMBRE"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(messages->shown.isEmpty());
}

// The load from a text file shows the table afresh; it waits while a row is written.
TEST_F(MasterWindowTest, TheTextLoadWaitsWhileARowIsWritten) {
    seedBodegas();
    Decl d = bodegas();
    int loads = 0;
    // Counts calls, so the test can tell whether a load actually ran.
    d.textLoad = [&loads](db::Session&, const QString&) {
        ++loads;
        return QStringLiteral("0 cargados, 0 con error");
    };
    ui::MasterWindow w(context(), d);
    auto* load = w.findChild<QPushButton*>("btnCargaTexto");
    ASSERT_NE(nullptr, load);
    EXPECT_TRUE(load->isEnabled());
    // Appending to the name starts Edit, which turns the load button off. Cancel turns it back on,
    // and Insert turns it off again.
    QTest::keyClicks(line(w, "fldNOMBRE"), " Sur");
    EXPECT_FALSE(load->isEnabled());
    click(w, "navCancel");
    EXPECT_TRUE(load->isEnabled());
    click(w, "navInsert");
    EXPECT_FALSE(load->isEnabled());

    // Asked for all the same, the load asks first; staying keeps the new row and loads nothing.
    QTest::keyClicks(line(w, "fldBODEGA"), "8");
    messages->choices = {int(ui::MasterWindow::Leave::Stay)};
    // loadTextFile is called directly while a row is in Insert. It asks first, and the Stay answer
    // means the callback is never run and the typed key 8 stays.
    w.loadTextFile(QStringLiteral("bodegas.txt"));
    EXPECT_EQ(0, loads);
    EXPECT_EQ(db::Dataset::State::Insert, w.dataset().state());
    EXPECT_EQ(QStringLiteral("8"), line(w, "fldBODEGA")->text());
}

// A whole number is read exactly and must fit its column; one that does not is refused in Spanish and
// nothing is written (a 20-digit number used to be cast past the end of a 64-bit integer).
TEST_F(MasterWindowTest, WholeNumbersOutsideTheirColumnsRangeAreRefusedAndNothingIsStored) {
    // SMALLINT, INTEGER and BIGINT columns, whose ranges are the signed 16, 32 and 64-bit limits
    // quoted below.
    tdb.session().execute(
        "CREATE TABLE RANGOS (ID INTEGER NOT NULL PRIMARY KEY, CORTO SMALLINT, LARGO BIGINT)");
    const Decl rangos{
        .table = QStringLiteral("RANGOS"),
        .caption = QStringLiteral("Rangos"),
        .fields =
            {{.column = QStringLiteral("ID"), .label = QStringLiteral("Id"), .kind = Kind::Number},
             {.column = QStringLiteral("CORTO"), .label = QStringLiteral("Corto"), .kind = Kind::Number},
             {.column = QStringLiteral("LARGO"), .label = QStringLiteral("Largo"), .kind = Kind::Number}},
        .grid = {{QStringLiteral("ID"), QStringLiteral("Id")}}};
    const QString smallint = QStringLiteral("de -32768 a 32767");
    const QString integer = QStringLiteral("de -2147483648 a 2147483647");
    const QString bigint = QStringLiteral("de -9223372036854775808 a 9223372036854775807");
    struct Case {
        const char* column;
        const char* typed;
        QString range;   // empty: the value is stored
        QVariant stored; // what the column then holds
    };
    // Thousands separators are accepted, so "-32,768" is stored as -32768. A fraction of .00 still
    // counts as a whole number and is stored exactly as a 64-bit integer. A value one past either
    // limit, or far past it, is refused with the typed text and the column's range.
    const Case cases[] = {
        {"CORTO", "32767", {}, 32767},
        {"CORTO", "-32,768", {}, -32768},
        {"CORTO", "32768", smallint, {}},
        {"CORTO", "-32769", smallint, {}},
        {"CORTO", "1,000,000", smallint, {}},
        {"ID", "2,147,483,647", {}, 2147483647},
        {"ID", "2147483648", integer, {}},
        {"ID", "-2147483649", integer, {}},
        {"LARGO", "9223372036854775807", {}, qlonglong(9223372036854775807LL)},
        {"LARGO", "1,234,567,890,123,456,789.00", {}, qlonglong(1234567890123456789LL)},
        {"LARGO", "9223372036854775808", bigint, {}},
        {"LARGO", "-9223372036854775809", bigint, {}},
        {"LARGO", "99999999999999999999", bigint, {}},
    };
    // Each case testing CORTO or LARGO gets a fresh ID from this counter. Cases testing ID use the
    // typed value itself as the key.
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        messages->shown.clear();
        ui::MasterWindow w(context(), rangos);
        click(w, "navInsert");
        const QString column = QString::fromLatin1(c.column);
        if (column != QStringLiteral("ID")) QTest::keyClicks(line(w, "fldID"), QString::number(++id));
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("fld") + column),
                         QString::fromLatin1(c.typed));
        click(w, "navPost");
        // The key used to read the row back: for ID cases, the typed text without its commas.
        const QString key =
            column == QStringLiteral("ID") ? QString::fromLatin1(c.typed).remove(',') : QString::number(id);
        if (c.range.isEmpty()) {
            EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
            EXPECT_EQ(c.stored,
                      tdb.session().scalar("SELECT " + column + " FROM RANGOS WHERE ID = ?", {key}));
        } else {
            EXPECT_EQ(QStringList{QStringLiteral("'%1' está fuera del rango que admite el campo (%2)")
                                      .arg(QString::fromLatin1(c.typed), c.range)},
                      messages->shown);
            // A refused value leaves the window in Insert, and nothing is written.
            EXPECT_EQ(db::Dataset::State::Insert, w.dataset().state());
        }
    }
    // Five cases store a value: two in CORTO, one in ID and two in LARGO. Each refused case wrote
    // no row, so exactly 5 remain.
    EXPECT_EQ(5, tdb.session().scalar("SELECT COUNT(*) FROM RANGOS").toInt());
}

// The navigator's keys reach it from the fields, and each button's tooltip names its key; a key a
// field uses for itself stays the field's while its button is off.
TEST_F(MasterWindowTest, TheNavigatorAnswersItsKeysFromTheFields) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    show(w);
    const std::pair<const char*, const char*> tooltips[] = {
        {"navFirst", "Primero (Ctrl+Inicio)"}, {"navPrior", "Anterior (Ctrl+RePág)"},
        {"navNext", "Siguiente (Ctrl+AvPág)"}, {"navLast", "Último (Ctrl+Fin)"},
        {"navInsert", "Insertar (Insert)"},    {"navDelete", "Borrar (Ctrl+Supr)"},
        {"navEdit", "Modificar (F2)"},         {"navPost", "Grabar (F10 o Ctrl+S)"},
        {"navCancel", "Cancelar (Mayús+Esc)"}, {"navRefresh", "Refrescar (F5)"},
    };
    // Every navigator button's tooltip names its Spanish action and its keyboard shortcut.
    for (const auto& [name, tip] : tooltips)
        EXPECT_EQ(QString::fromUtf8(tip), w.findChild<QPushButton*>(QString::fromLatin1(name))->toolTip())
            << name;

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed; // typed into the focused field after the key; nullptr: nothing
        const char* shown; // BODEGA afterwards
        db::Dataset::State state;
    };
    using S = db::Dataset::State;
    // The keys, sent to whatever widget has focus, walk the seeded rows 1, 3 and 5. Ctrl+End goes
    // to 5, Ctrl+Home to 1, Ctrl+PgDn to 3 and Ctrl+PgUp back to 1. F2 edits and Shift+Esc
    // cancels. Insert then typing 7 starts a new row, which F10 posts. F2 and Ctrl+S edit and post
    // it again, and F5 refreshes while staying on 7.
    const Step steps[] = {
        {Qt::Key_End, Qt::ControlModifier, nullptr, "5", S::Browse},
        {Qt::Key_Home, Qt::ControlModifier, nullptr, "1", S::Browse},
        {Qt::Key_PageDown, Qt::ControlModifier, nullptr, "3", S::Browse},
        {Qt::Key_PageUp, Qt::ControlModifier, nullptr, "1", S::Browse},
        {Qt::Key_F2, Qt::NoModifier, nullptr, "1", S::Edit},
        {Qt::Key_Escape, Qt::ShiftModifier, nullptr, "1", S::Browse},
        {Qt::Key_Insert, Qt::NoModifier, "7", "7", S::Insert},
        {Qt::Key_F10, Qt::NoModifier, nullptr, "7", S::Browse},
        {Qt::Key_F2, Qt::NoModifier, nullptr, "7", S::Edit},
        {Qt::Key_S, Qt::ControlModifier, nullptr, "7", S::Browse},
        {Qt::Key_F5, Qt::NoModifier, nullptr, "7", S::Browse},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(QKeySequence(s.key | s.modifiers).toString().toStdString());
        // The key goes to the focused field, not to a button. The navigator must therefore answer
        // keys that arrive at its fields.
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(nullptr, field);
        QTest::keyClick(field, s.key, s.modifiers);
        if (s.typed) QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(s.typed));
        EXPECT_EQ(QString::fromLatin1(s.shown), line(w, "fldBODEGA")->text());
        EXPECT_EQ(s.state, w.dataset().state());
    }
    EXPECT_EQ(QStringLiteral("<none>"), nameOfBodega(8));
    EXPECT_TRUE(tdb.session().first("SELECT BODEGA FROM BODEGAS WHERE BODEGA = 7").has_value());

    // While the name is edited Ctrl+Supr deletes a word of it, not the row.
    auto* nombre = line(w, "fldNOMBRE");
    nombre->setFocus();
    // F2 starts Edit, which turns the Delete button off. Ctrl+Del then stays with the line edit,
    // which deletes "Bodega " from the start of the text. Shift+Esc afterwards cancels back to
    // Browse.
    QTest::keyClick(nombre, Qt::Key_F2);
    nombre->setText(QStringLiteral("Bodega Norte"));
    nombre->setCursorPosition(0);
    QTest::keyClick(nombre, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("Norte"), nombre->text());
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    QTest::keyClick(nombre, Qt::Key_Escape, Qt::ShiftModifier);

    // Browsing, it deletes the row, after the question.
    messages->answers = {true};
    // In Browse, Ctrl+Del reaches the Delete button. The queued yes answers its question, and
    // warehouse 7 is removed.
    QTest::keyClick(nombre, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(QStringList{ui::MasterWindow::kDeleteQuestion}, messages->shown);
    EXPECT_FALSE(tdb.session().first("SELECT BODEGA FROM BODEGAS WHERE BODEGA = 7").has_value());
}

// The grid's last column fills it, also once a row has been written and the rows read again.
TEST_F(MasterWindowTest, TheGridsLastColumnStillFillsItAfterAPost) {
    seedBodegas();
    ui::MasterWindow w(context(), bodegas());
    show(w);
    auto* grid = w.findChild<QTableView*>("grdDatos");
    // Where the last header section ends in the viewport; it equals the viewport width when the
    // last column stretches to the edge.
    const auto lastColumnEnd = [grid] {
        const QHeaderView* h = grid->horizontalHeader();
        return h->sectionViewportPosition(h->count() - 1) + h->sectionSize(h->count() - 1);
    };
    EXPECT_EQ(grid->viewport()->width(), lastColumnEnd());
    click(w, "navEdit");
    line(w, "fldNOMBRE")->setText(QStringLiteral("Principal"));
    QTest::keyClicks(line(w, "fldNOMBRE"), " Norte");
    // Posting reads the rows again, and the last column must still fill the grid after that
    // reload.
    click(w, "navPost");
    ASSERT_EQ(QStringLiteral("Principal Norte"), nameOfBodega(1));
    EXPECT_EQ(grid->viewport()->width(), lastColumnEnd());
}

} // namespace
