// Program 101 driven as the budget's owner drives it: the year, the company's plan and its kind, the
// calendar, the lines of a cost centre and item with their quantities, the valuation, "Borrar" and the
// reports' call point.

#include "budget/BudgetLines.h"
#include "budget/BudgetPlan.h"
#include "budget/BudgetValuation.h"
#include "budget/ui/BudgetPrograms.h"
#include "budget/ui/TFrmPRE001.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

using budget::TFrmPRE001;

// The seed gives companies 01 and 02, centres 100 and 200 (both of company 01), and two products.
// C-1 is group G1, number 1, valued 100; A-2 is group G2, number 20, valued 90. G1 also gets
// increments of 2 and 3 for quarters 1 and 2.
class BudgetWindow : public ::testing::Test {
  protected:
    // SetUp runs after the members are built, so the session is open when the seed rows are
    // written.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'OBRAS DEL NORTE')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'OBRAS DEL SUR')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'CEMENTOS')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G2', 'ACEROS')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'UNIDAD')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('100', 'TORRE A', '01')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('200', 'TORRE B', '01')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-1', 'G1', 1, 1, 'CEMENTO GRIS', 'UN', 100)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('A-2', 'G2', 1, 20, 'VARILLA', 'UN', 90)",
                 "INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G1', 1, 2)",
                 "INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G1', 2, 3)",
             })
            s.execute(QString::fromLatin1(sql));
    }

    template <typename T> T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    QTableView* grid(QWidget& w, const char* name) { return child<QTableView>(w, name); }
    // The model's default role is read, so values come back as the grid shows them, such as
    // "01/02/2016" or "2.50".
    QString cell(QWidget& w, const char* name, int row, int column) {
        QAbstractItemModel* m = grid(w, name)->model();
        return m->data(m->index(row, column)).toString();
    }
    // Types into a grid's cell as the cell editor hands it over.
    bool typeCell(QWidget& w, const char* name, int row, int column, const QString& text) {
        // setData's result is the cell's verdict: false means the model refused the text and wrote
        // nothing.
        QAbstractItemModel* m = grid(w, name)->model();
        return m->setData(m->index(row, column), text, Qt::EditRole);
    }
    // Focusing, selecting all and then typing key by key replaces the old text and fires the same
    // edit signals a user's typing would.
    void type(QWidget& w, const char* field, const QString& text) {
        auto* e = child<QLineEdit>(w, field);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Returns an empty name when no widget has focus.
    QString focused(QWidget& w) { return w.focusWidget() ? w.focusWidget()->objectName() : QString(); }

    // The year confirmed and the company chosen from the drop-down.
    void open(TFrmPRE001& w, int year, const QString& empresa) {
        // The window is shown first, so focus moves and hidden groups behave as they do for a
        // user.
        w.show();
        child<QSpinBox>(w, "spnAno")->setValue(year);
        test::click(w, "btnConfirmarAno");
        auto* companies = child<QComboBox>(w, "cmbEmpresa");
        companies->setCurrentIndex(companies->findData(empresa));
    }
    // ... and "Continua Presupuesto >>" on a plan whose kind is kept.
    void openPlan(TFrmPRE001& w, int year, const QString& empresa) {
        open(w, year, empresa);
        test::click(w, "btnContinua");
    }
    // The window prints nothing itself: an empty catalogue serves.
    ui::WindowContext context() { return ui::WindowContext{s, reports}; }
    QStringList rows(const char* sql) { return test::rowsAsText(s, QString::fromLatin1(sql)); }

    // tdb must stay declared before s, because s is bound to tdb's session when the fixture is
    // built.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry reports;
    // Records each message shown and hands out queued answers to questions, in order.
    ui::ScopedRecordingMessages messages;
};

TEST_F(BudgetWindow, TheYearStepLeadsToTheCompanysPlanWhoseKindIsChosenOnlyWhenItIsNew) {
    TFrmPRE001 w(context(), {});
    EXPECT_EQ(QStringLiteral("Presupuesto Inicial"), w.windowTitle());
    // Until a year is confirmed, only the year step is visible, and it starts at the current year.
    EXPECT_EQ(QDate::currentDate().year(), child<QSpinBox>(w, "spnAno")->value());
    EXPECT_TRUE(child<QGroupBox>(w, "grpPresupuesto")->isHidden());
    open(w, 2016, "01");
    EXPECT_TRUE(child<QGroupBox>(w, "grpAno")->isHidden());
    EXPECT_FALSE(child<QGroupBox>(w, "grpPresupuesto")->isHidden());
    EXPECT_EQ(QStringLiteral("OBRAS DEL NORTE"), child<QLabel>(w, "lblEmpresa")->text());
    EXPECT_EQ(QStringLiteral("2016"), child<QLineEdit>(w, "edtAnoPresupuesto")->text());
    // A company without a plan for the year gets a fortnightly one; its kind may still change.
    EXPECT_EQ(24, budget::BudgetPlan(s, "01", 2016).kind());
    EXPECT_TRUE(child<QAbstractButton>(w, "rbTipo24")->isChecked());
    EXPECT_TRUE(child<QGroupBox>(w, "grpTipo")->isEnabled());
    auto* tabs = child<QTabWidget>(w, "tabPresupuesto");
    EXPECT_FALSE(tabs->isTabEnabled(1));

    // The new plan's kind, switched to monthly, is applied by "Continua". The calendar tab then
    // opens with 12 rows.
    child<QAbstractButton>(w, "rbTipo12")->setChecked(true);
    test::click(w, "btnContinua");
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join("|").toStdString();
    EXPECT_EQ(12, budget::BudgetPlan(s, "01", 2016).kind());
    EXPECT_EQ(1, tabs->currentIndex());
    EXPECT_TRUE(tabs->isTabEnabled(2));
    ASSERT_EQ(12, grid(w, "grdControl")->model()->rowCount());
    // Row 1 is February; 2016 is a leap year, so it ends on the 29th.
    EXPECT_EQ(QStringLiteral("01/02/2016"), cell(w, "grdControl", 1, 2));
    EXPECT_EQ(QStringLiteral("29/02/2016"), cell(w, "grdControl", 1, 3));

    // An existing plan is made current as it is: its kind is not changed from here.
    TFrmPRE001 again(context(), {});
    open(again, 2016, "01");
    EXPECT_TRUE(child<QAbstractButton>(again, "rbTipo12")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(again, "grpTipo")->isEnabled());
}

// Lines written for the year while the kind was being chosen (another workstation) go with the
// rebuild: the window says how many and does nothing unless told to.
TEST_F(BudgetWindow, ARebuildThatWouldDeleteLinesAsksFirstAndARefusalKeepsEverything) {
    // The lines are written after the window opened the plan. Two lines times 24 fortnights makes
    // the 48 the question reports.
    TFrmPRE001 w(context(), {});
    open(w, 2017, "01");
    budget::BudgetLines lines(s, "01", 2017);
    lines.create("100", 1);
    lines.create("200", 20);
    child<QAbstractButton>(w, "rbTipo53")->setChecked(true);
    const QString question =
        QString::fromUtf8(budget::BudgetPlan::kRebuildQuestion).arg(2017).arg("01").arg(48);

    // A "no" keeps the fortnightly kind and all 48 lines, puts the radio back on 24 and stays on
    // the first tab.
    messages->answers = {false};
    test::click(w, "btnContinua");
    EXPECT_EQ(QStringList{question}, messages->shown);
    EXPECT_EQ(24, budget::BudgetPlan(s, "01", 2017).kind());
    EXPECT_EQ(48, budget::BudgetPlan(s, "01", 2017).linesOfYear());
    EXPECT_TRUE(child<QAbstractButton>(w, "rbTipo24")->isChecked());
    EXPECT_EQ(0, child<QTabWidget>(w, "tabPresupuesto")->currentIndex());

    child<QAbstractButton>(w, "rbTipo53")->setChecked(true);
    // A "yes" rebuilds the plan as weekly and deletes the year's lines. The 53rd week of 2017 ends
    // on 6 January 2018.
    messages->answers = {true};
    test::click(w, "btnContinua");
    EXPECT_EQ(53, budget::BudgetPlan(s, "01", 2017).kind());
    EXPECT_EQ(0, budget::BudgetPlan(s, "01", 2017).linesOfYear());
    EXPECT_EQ(53, grid(w, "grdControl")->model()->rowCount());
    EXPECT_EQ(QStringLiteral("06/01/2018"), cell(w, "grdControl", 52, 3));
}

// Row 2 of the calendar grid is item 3. Going by the stored rows, column 1 writes INCREMENTO, 4
// PERIODOQUINCENAL, 5 PERIODOMENSUAL and 6 TRIMESTRE.
TEST_F(BudgetWindow, TheCalendarGridWritesWhatIsTypedAndRefusesWhatIsOutOfRange) {
    budget::BudgetPlan(s, "01", 2017).rebuild(12);
    TFrmPRE001 w(context(), {});
    openPlan(w, 2017, "01");
    struct Case {
        int column;
        QString typed;
        bool written;
        QString stored; // the period's row after it
    };
    // Each stored row is the state after that case and all before it. Empty text stores null
    // (nothing between the bars), a month of 13 or a non-number is refused and leaves the row as
    // it was, and "1.5" becomes the increment.
    const Case cases[] = {
        {5, "7", true, "3||5|7|1"}, {6, "", true, "3||5|7|"},       {5, "13", false, "3||5|7|"},
        {4, "x", false, "3||5|7|"}, {1, "1.5", true, "3|1.5|5|7|"}, {4, "", true, "3|1.5||7|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(c.written, typeCell(w, "grdControl", 2, c.column, c.typed));
        EXPECT_EQ(QStringList{c.stored}, rows("SELECT ITEM, INCREMENTO, PERIODOQUINCENAL, PERIODOMENSUAL, "
                                              "TRIMESTRE FROM PRESUPUESTOCONTROL WHERE ITEM = 3"));
    }
    // Only the two refusals produce messages, in the order they were typed; accepted edits are
    // silent.
    EXPECT_EQ((QStringList{"El mes debe estar entre 1 y 12", "Quincena debe ser un número entero: x"}),
              messages->shown);
    // After a refusal, the grid still shows the stored values.
    EXPECT_EQ(QStringLiteral("7"), cell(w, "grdControl", 2, 5));
    EXPECT_EQ(QString(), cell(w, "grdControl", 2, 6));
}

TEST_F(BudgetWindow, PresupuestarCreatesTheLinesOfACostCentreAndItemAndTakesTheirQuantities) {
    budget::BudgetPlan(s, "01", 2017).rebuild(12);
    TFrmPRE001 w(context(), {});
    w.show();
    openPlan(w, 2017, "01");
    auto* tabs = child<QTabWidget>(w, "tabPresupuesto");
    auto* budgetTabs = child<QTabWidget>(w, "tabSubPresupuesto");
    tabs->setCurrentIndex(2);
    budgetTabs->setCurrentIndex(1);
    // Opening the budget sub-tab puts focus on the cost-centre field.
    EXPECT_EQ(QStringLiteral("edtCentroCosto"), focused(w));

    // Typing moves each list to the nearest code; Enter goes from the cost centre to the item.
    type(w, "edtCentroCosto", "2");
    // "2" moves the list to centre 200, the nearest of 100 and 200.
    EXPECT_EQ(QStringLiteral("200"),
              cell(w, "grdCentrosCosto", grid(w, "grdCentrosCosto")->currentIndex().row(), 0));
    QTest::keyClick(child<QLineEdit>(w, "edtCentroCosto"), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("edtProducto"), focused(w));
    type(w, "edtProducto", "15");
    // "15" moves the list to product number 20, which is nearer than 1.
    EXPECT_EQ(QStringLiteral("20"),
              cell(w, "grdProductos", grid(w, "grdProductos")->currentIndex().row(), 0));
    test::click(w, "btnPresupuestar");
    // One line is made per month of the 12-month plan, each with quantity 0 and the product's unit
    // value of 90.
    EXPECT_EQ(12, s.scalar("SELECT COUNT(*) FROM PRESUPUESTO WHERE CENTROCOSTO = '200' AND CODIGO = 'A-2' "
                           "AND CANTIDAD = 0 AND VALOR = 90")
                      .toInt());
    // Shown on "Presupuestar", positioned on what was made.
    EXPECT_EQ(2, budgetTabs->currentIndex());
    ASSERT_EQ(12, grid(w, "grdPeriodos")->model()->rowCount());
    EXPECT_EQ(QStringLiteral("A-2"), cell(w, "grdPeriodos", 0, 1));
    // Row 2 is the third month, so it starts on 01/03/2017; column 6 holds the product's unit.
    EXPECT_EQ(QStringLiteral("01/03/2017"), cell(w, "grdPeriodos", 2, 5));
    EXPECT_EQ(QStringLiteral("UN"), cell(w, "grdPeriodos", 2, 6));
    // A zero total is shown as ".00", with no leading digit.
    EXPECT_EQ(QStringLiteral(".00"), child<QLabel>(w, "lblTotal")->text());
    EXPECT_EQ(1, grid(w, "grdProductosPresupuestados")->model()->rowCount());

    // Quantities: typed, totalled; a typing slip is told and writes nothing.
    EXPECT_TRUE(typeCell(w, "grdPeriodos", 2, 3, "2.5"));
    // "1,000" is read with the comma as a thousands separator, giving 1000.
    EXPECT_TRUE(typeCell(w, "grdPeriodos", 5, 3, "1,000"));
    // "2,5" is not a number in that format, so it is refused with a message.
    EXPECT_FALSE(typeCell(w, "grdPeriodos", 6, 3, "2,5"));
    // Column 4 refuses any text without a message, since only one message is expected.
    EXPECT_FALSE(typeCell(w, "grdPeriodos", 6, 4, "7"));
    // 2.5 + 1000 = 1002.5, shown with grouping and two decimals.
    EXPECT_EQ(QStringLiteral("1,002.50"), child<QLabel>(w, "lblTotal")->text());
    EXPECT_EQ(QStringLiteral("2.50"), cell(w, "grdPeriodos", 2, 3));
    // Grid rows 2 and 5 are items 3 and 6.
    EXPECT_EQ((QStringList{"3|2.5", "6|1000"}),
              rows("SELECT ITEM, CANTIDAD FROM PRESUPUESTO WHERE CANTIDAD <> 0 ORDER BY ITEM"));
    EXPECT_EQ(QStringList{"La cantidad debe ser un número: 2,5"}, messages->shown);

    // Enter in the grid goes on to the next control.
    grid(w, "grdPeriodos")->setFocus();
    QTest::keyClick(grid(w, "grdPeriodos"), Qt::Key_Return);
    EXPECT_NE(QStringLiteral("grdPeriodos"), focused(w));

    // "Buscar" moves the budgeted list to a cost centre and the nearest item number.
    budget::BudgetLines(s, "01", 2017).create("100", 1);
    budget::BudgetLines(s, "01", 2017).setQuantities("100", "C-1", {{1, 4}});
    type(w, "edtBuscaCentro", "100");
    // "0" moves to the nearest item number, product 1 (C-1).
    type(w, "edtBuscaProducto", "0");
    test::click(w, "btnBuscar");
    EXPECT_EQ(QStringLiteral("C-1"), cell(w, "grdPeriodos", 0, 1));
    EXPECT_EQ(QStringLiteral("4.00"), child<QLabel>(w, "lblTotal")->text());
    // A product that is not a number is refused as "Producto No existe", and the list stays where
    // it was.
    type(w, "edtBuscaProducto", "uno");
    test::click(w, "btnBuscar");
    EXPECT_EQ(QStringLiteral("Producto No existe"), messages->shown.last());
    EXPECT_EQ(QStringLiteral("C-1"), cell(w, "grdPeriodos", 0, 1));
}

TEST_F(BudgetWindow, TheValuationSaysItFinishedOnlyWhenEveryLineWasValued) {
    budget::BudgetPlan(s, "01", 2017).rebuild(12);
    budget::BudgetLines lines(s, "01", 2017);
    lines.create("100", 1);
    // The quantities are 10 in item 2 (February, quarter 1) and 10 in item 5 (May, quarter 2).
    lines.setQuantities("100", "C-1", {{2, 10}, {5, 10}});
    TFrmPRE001 w(context(), {});
    openPlan(w, 2017, "01");
    ASSERT_EQ(2, grid(w, "grdIncrementos")->model()->rowCount());
    // Row 1 is G1's quarter 2; the typed 3.5 replaces the seeded 3.
    EXPECT_TRUE(typeCell(w, "grdIncrementos", 1, 2, "3.5"));
    EXPECT_EQ(QStringList{"G1|2|3.5"},
              rows("SELECT GRUPO, TRIMESTRE, VALOR FROM INCREMENTOS WHERE TRIMESTRE = 2"));

    s.execute("CREATE EXCEPTION E_FALLA 'falla inyectada'");
    // The trigger fails the update of item 5 once it is being valued. Item 2 may already be valued
    // by then, yet no line ends up with a value, so a failed valuation leaves every line as it
    // was.
    s.execute("CREATE TRIGGER T_FALLA FOR PRESUPUESTO BEFORE UPDATE AS BEGIN "
              "IF (NEW.ITEM = 5 AND NEW.VALORINCREMENTADO > 0) THEN EXCEPTION E_FALLA; END");
    test::click(w, "btnValorizar");
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_TRUE(messages->shown[0].contains("falla inyectada")) << messages->shown[0].toStdString();
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM PRESUPUESTO WHERE VALORINCREMENTADO > 0").toInt());

    s.execute("DROP TRIGGER T_FALLA");
    // With the trigger gone, the same button finishes and says so.
    test::click(w, "btnValorizar");
    EXPECT_EQ(QString::fromUtf8(budget::BudgetValuation::kDone), messages->shown.last());
    // 10 x 100 x 1.02 in quarter 1; x 1.035 more in quarter 2: 1055.7 rounds to 1056.
    EXPECT_EQ(
        (QStringList{"2|1000|1020", "5|1000|1056"}),
        rows("SELECT ITEM, VALOR, VALORINCREMENTADO FROM PRESUPUESTO WHERE CANTIDAD <> 0 ORDER BY ITEM"));
}

// A 12-month plan gives 12 lines for centre 100 and C-1. The question reports that count with the
// centre and the product code.
TEST_F(BudgetWindow, BorrarAsksWithTheNumberOfLinesAndRefusesAnUnknownItem) {
    budget::BudgetPlan(s, "01", 2017).rebuild(12);
    budget::BudgetLines(s, "01", 2017).create("100", 1);
    TFrmPRE001 w(context(), {});
    openPlan(w, 2017, "01");
    const QString question =
        QString::fromUtf8(budget::BudgetLines::kDeleteQuestion).arg(12).arg("100", "C-1");
    struct Case {
        const char* item;
        std::deque<bool> answers;
        QString told;
        int left;
    };
    // A product that is not a number, and an unknown number (9), are refused before any question
    // is asked. For product 1, a "no" keeps all 12 lines and a "yes" deletes them.
    const Case cases[] = {
        {"uno", {}, "Producto No existe", 12},
        {"9", {}, "Producto No existe", 12},
        {"1", {false}, question, 12},
        {"1", {true}, question, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Messages and answers are reset for each case, and both fields are retyped because type
        // replaces their text.
        messages->shown.clear();
        messages->answers = c.answers;
        type(w, "edtBorraCentro", "100");
        type(w, "edtBorraProducto", QString::fromLatin1(c.item));
        test::click(w, "btnBorrar");
        EXPECT_EQ(QStringList{c.told}, messages->shown);
        EXPECT_EQ(c.left, s.scalar("SELECT COUNT(*) FROM PRESUPUESTO").toInt());
    }
    // Once the lines are deleted, the budgeted list is empty too.
    EXPECT_EQ(0, grid(w, "grdProductosPresupuestados")->model()->rowCount());
}

TEST_F(BudgetWindow, ReportesIsACallPointThatSaysItIsNotInstalledUntilSet) {
    {
        ui::ProgramDispatcher d;
        // registerPrograms makes program 101 reachable by its number.
        budget::registerPrograms(d, context());
        EXPECT_TRUE(d.has(101));
    }
    // Without a reports service, opening the reports tab only says the program is not installed.
    TFrmPRE001 bare(context(), {});
    openPlan(bare, 2017, "01");
    child<QTabWidget>(bare, "tabPresupuesto")->setCurrentIndex(3);
    EXPECT_EQ(QStringList{ui::kNotInstalled}, messages->shown);

    // The reports fill the tab and read the company and year the window shows when they start.
    std::function<budget::BudgetYear()> shown;
    QWidget* page = nullptr;
    budget::BudgetServices services;
    // The reports callback is called while the window is built; it receives the reports page and a
    // reader.
    services.reports = [&](QWidget* p, std::function<budget::BudgetYear()> read) {
        page = p;
        shown = std::move(read);
    };
    messages->shown.clear();
    TFrmPRE001 w(context(), services);
    // The callback has already run before the plan is opened.
    ASSERT_TRUE(shown);
    EXPECT_EQ(QStringLiteral("pgReportes"), page->objectName());
    openPlan(w, 2018, "02");
    child<QTabWidget>(w, "tabPresupuesto")->setCurrentIndex(3);
    EXPECT_TRUE(messages->shown.isEmpty());
    // The reader returns what the window shows when it is called: 02 and 2018 after openPlan,
    // though it was handed over before them.
    EXPECT_EQ(QStringLiteral("02"), shown().empresa);
    EXPECT_EQ(2018, shown().ano);
}

} // namespace
