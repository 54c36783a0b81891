// The budget plan and its calendar, the budget lines of a cost centre and item, and the valuation
// with the quarterly increases, over one small company.

#include "budget/BudgetLines.h"
#include "budget/BudgetPlan.h"
#include "budget/BudgetValuation.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using namespace budget;

// Every test gets a new fixture, and so a new tdb. SetUp seeds company 01, groups G1 and G2,
// centres 100 and 200, and products C-1 (group G1, PRODUCTO 1, price 100) and A-2 (group G2,
// PRODUCTO 2, price 90). Tests name a product by PRODUCTO number when creating lines and by CODIGO
// when reading them.
class Budget : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rows go in parents first: the company before its cost centres, and the groups and unit
        // before the products that name them.
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Cementos')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G2', 'Aceros')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) VALUES ('100', 'Torre "
                 "A', "
                 "'01', 1000000)",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('200', 'Torre B', '01')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-1', 'G1', 1, 1, 'Cemento gris', 'UN', 100)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('A-2', 'G2', 1, 2, 'Varilla', 'UN', 90)",
             })
            s().execute(QString::fromLatin1(sql));
    }
    db::Session& s() { return tdb.session(); }
    double value(const QString& sql, const db::Params& p = {}) { return s().scalar(sql, p).toDouble(); }
    test::TestDatabase tdb;
    const QString company = QStringLiteral("01");
};

TEST_F(Budget, TheFirstPlanOfAYearIsFortnightlyAndAChangeOfKindRebuildsItsCalendarAndLines) {
    // Before open() the year has no plan, so kind() reads as zero.
    BudgetPlan plan(s(), company, 2016);
    EXPECT_FALSE(plan.kind());
    // open() returns true when it creates the plan, and this first plan of the year has kind 24.
    EXPECT_TRUE(plan.open());
    EXPECT_EQ(plan.kind(), 24);
    auto periods = plan.calendar();
    ASSERT_EQ(periods.size(), 24u);
    // Index 3 is fortnight 4, the second half of February; 2016 is a leap year, so it ends on the
    // 29th.
    EXPECT_EQ(periods[3].start, QDate(2016, 2, 16));
    EXPECT_EQ(periods[3].end, QDate(2016, 2, 29));
    EXPECT_EQ(periods[3].fortnight, 4);
    EXPECT_FALSE(plan.open()); // an existing plan is only made current

    // Each create writes one line per period of the plan, so two lines under a fortnightly plan
    // give 2 × 24 = 48.
    BudgetLines lines(s(), company, 2016);
    ASSERT_TRUE(lines.create(QStringLiteral("100"), 1));
    ASSERT_TRUE(lines.create(QStringLiteral("200"), 2));
    EXPECT_EQ(plan.linesOfYear(), 48);

    // rebuild returns the number of lines it drops. The test expects the year's 48 lines gone
    // after changing the kind.
    EXPECT_EQ(plan.rebuild(53), 48);
    EXPECT_EQ(plan.kind(), 53);
    EXPECT_EQ(plan.linesOfYear(), 0);
    periods = plan.calendar();
    ASSERT_EQ(periods.size(), 53u);
    // The expected dates fit weeks that run Sunday to Saturday. 2016 starts on a Friday, so period
    // 1 is 1–2 January, and period 53 starts Sunday 25 December.
    EXPECT_EQ(periods.back().start, QDate(2016, 12, 25));
    EXPECT_EQ(periods.back().quarter, 4);
}

TEST_F(Budget, PlansAreRefusedForUnknownCompaniesKindsAndYearsWithoutPlan) {
    // Returns the text of a db::Refusal, or a marker when nothing is thrown. Any other exception
    // escapes and fails the test.
    const auto refusal = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const db::Refusal& r) {
            return r.text();
        }
        return QStringLiteral("(sin rechazo)");
    };
    EXPECT_EQ(refusal([&] { BudgetPlan(s(), QStringLiteral("99"), 2016).open(); }),
              QStringLiteral("No existe la empresa 99"));
    EXPECT_EQ(refusal([&] { BudgetPlan(s(), company, 2016).rebuild(13); }),
              QStringLiteral("El tipo de presupuesto debe ser 12, 24, 52, 53 o 365"));
    // 2017 has no plan yet, so creating lines is refused before the product or centre is checked.
    EXPECT_EQ(refusal([&] { BudgetLines(s(), company, 2017).create(QStringLiteral("100"), 1); }),
              QStringLiteral("No existe el plan de presupuesto 2017 de la empresa 01"));
    // With the 2017 plan opened, the next two refusals come from the product and cost-centre
    // checks.
    BudgetPlan(s(), company, 2017).open();
    EXPECT_EQ(refusal([&] { BudgetLines(s(), company, 2017).create(QStringLiteral("100"), 9); }),
              QStringLiteral("Producto No existe"));
    EXPECT_EQ(refusal([&] { BudgetLines(s(), company, 2017).create(QStringLiteral("999"), 1); }),
              QStringLiteral("No existe el centro de costos 999"));
    // A month of 13 is refused, whatever the other columns hold.
    EXPECT_EQ(
        refusal([&] { BudgetPlan(s(), company, 2017).setPeriodColumns(1, QVariant(), QVariant(13), {}); }),
        QStringLiteral("El mes debe estar entre 1 y 12"));
    // None of the refused calls left a budget line behind.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTO")), 0.0);
}

TEST_F(Budget, ThePeriodOfADateIsFoundByDayAndIsZeroOutsideTheCalendar) {
    BudgetPlan plan(s(), company, 2017);
    // A weekly plan of 52 periods. 2017 starts on a Sunday, so period 1 is 1–7 January and period
    // 52 ends on 30 December.
    plan.rebuild(52);
    struct Case {
        QDate date;
        int period;
    };
    // 31 December lies after the 52nd week and so belongs to no period, just as a date in 2018
    // does; both give 0.
    for (const Case& c :
         {Case{QDate(2017, 1, 1), 1}, Case{QDate(2017, 1, 7), 1}, Case{QDate(2017, 1, 8), 2},
          Case{QDate(2017, 12, 30), 52}, Case{QDate(2017, 12, 31), 0}, Case{QDate(2018, 1, 3), 0}})
        EXPECT_EQ(BudgetCalendar::periodContaining(s(), company, c.date), c.period)
            << c.date.toString().toStdString();
    // A last day stored with a time still counts whole.
    s().execute(
        QStringLiteral("UPDATE PRESUPUESTOCONTROL SET FECHAFINAL = '2017-01-07 08:00:00' WHERE ITEM = 1"));
    // Item 1 now ends at 08:00 on 7 January, yet that date must still fall in period 1.
    EXPECT_EQ(BudgetCalendar::periodContaining(s(), company, QDate(2017, 1, 7)), 1);
}

TEST_F(Budget, PeriodColumnsAreKeptSetOrCleared) {
    BudgetPlan plan(s(), company, 2017);
    // The first plan of the year is fortnightly, so there are 24 items.
    plan.open();
    // Arguments after the item are fortnight, month and quarter. std::nullopt keeps the month, and
    // an empty QVariant stores NULL in the quarter.
    plan.setPeriodColumns(3, QVariant(7), std::nullopt, QVariant());
    const Period p = plan.calendar()[2];
    EXPECT_EQ(p.fortnight, 7);
    EXPECT_EQ(p.month, 2); // kept as proposed
    // The NULL quarter reads back as 0 in the calendar, while the column itself stays NULL.
    EXPECT_EQ(p.quarter, 0);
    EXPECT_TRUE(
        s().scalar(QStringLiteral("SELECT TRIMESTRE FROM PRESUPUESTOCONTROL WHERE ITEM = 3")).isNull());
    // Item 25 does not exist in a 24-period plan.
    EXPECT_THROW(plan.setPeriodColumns(25, QVariant(1), {}, {}), db::Refusal);
}

TEST_F(Budget, LinesAreCreatedForEveryPeriodGivenQuantitiesTotalledAndDeleted) {
    // rebuild also creates the plan when the year has none, as the create below shows.
    BudgetPlan(s(), company, 2017).rebuild(12);
    BudgetLines lines(s(), company, 2017);
    EXPECT_TRUE(lines.create(QStringLiteral("100"), 1));
    // A second create for the same centre and product adds nothing and returns false.
    EXPECT_FALSE(lines.create(QStringLiteral("100"), 1));
    auto rows = lines.lines(QStringLiteral("100"), QStringLiteral("C-1"));
    ASSERT_EQ(rows.size(), 12u);
    // A line's item is its period number; under a monthly plan, item 2 starts on 1 February.
    EXPECT_EQ(rows[1].item, 2);
    EXPECT_EQ(rows[1].valor, 100.0); // the item's price until valued
    EXPECT_EQ(rows[1].inicio, QDate(2017, 2, 1));
    EXPECT_EQ(rows[1].unidad, QStringLiteral("UN"));

    // Pairs are (item, quantity): 10 + 2.5 = 12.5.
    lines.setQuantities(QStringLiteral("100"), QStringLiteral("C-1"), {{2, 10}, {5, 2.5}});
    EXPECT_DOUBLE_EQ(lines.totalQuantity(QStringLiteral("100"), QStringLiteral("C-1")), 12.5);
    // A period the lines do not have changes nothing at all.
    EXPECT_THROW(lines.setQuantities(QStringLiteral("100"), QStringLiteral("C-1"), {{3, 4}, {13, 1}}),
                 db::Refusal);
    // The quantity 4 for item 3 was not stored either, so a refused set changes no line.
    EXPECT_DOUBLE_EQ(lines.totalQuantity(QStringLiteral("100"), QStringLiteral("C-1")), 12.5);

    // Counts the lines of the centre and product that remove would delete. It is 12 for centre
    // 100, none for 200, and product 9 is refused.
    EXPECT_EQ(lines.countForDelete(QStringLiteral("100"), 1), 12);
    EXPECT_EQ(lines.countForDelete(QStringLiteral("200"), 1), 0);
    EXPECT_THROW(lines.countForDelete(QStringLiteral("100"), 9), db::Refusal);
    EXPECT_EQ(lines.remove(QStringLiteral("100"), 1), 12);
    EXPECT_TRUE(lines.lines(QStringLiteral("100"), QStringLiteral("C-1")).empty());
}

TEST_F(Budget, TheNearestItemNumberAPeriodsFreeFigureAndTheIncreasesAsTheWindowReadsThem) {
    struct Case {
        int typed;
        const char* codigo;
    };
    BudgetLines lines(s(), company, 2017);
    // The cases fit a lookup by product number: 0 (below the lowest) gives C-1, and 50 (above the
    // highest) gives A-2.
    for (const Case& c : {Case{1, "C-1"}, Case{0, "C-1"}, Case{2, "A-2"}, Case{50, "A-2"}})
        EXPECT_EQ(lines.nearestItem(c.typed).codigo, QString::fromLatin1(c.codigo)) << c.typed;

    BudgetPlan plan(s(), company, 2017);
    plan.rebuild(12);
    plan.setPeriodIncrement(4, QVariant(2.5));
    EXPECT_EQ(plan.calendar()[3].increment.toDouble(), 2.5);
    // An empty QVariant clears the increment, so the calendar reads it back as invalid.
    plan.setPeriodIncrement(4, QVariant());
    EXPECT_FALSE(plan.calendar()[3].increment.isValid());
    EXPECT_THROW(plan.setPeriodIncrement(13, QVariant(1.0)), db::Refusal);

    // Arguments are group, quarter and percentage.
    BudgetValuation::setIncrease(s(), QStringLiteral("G2"), 3, 1.5);
    BudgetValuation::setIncrease(s(), QStringLiteral("G1"), 2, 4);
    BudgetValuation::setIncrease(s(), QStringLiteral("G1"), 2, 3); // replaces
    auto increases = BudgetValuation::increases(s());
    ASSERT_EQ(increases.size(), 2u);
    // G1 comes first even though G2 was set first.
    EXPECT_EQ(increases[0].grupo, QStringLiteral("G1"));
    EXPECT_EQ(increases[0].valor, 3.0);
    BudgetValuation::removeIncrease(s(), QStringLiteral("G1"), 2);
    increases = BudgetValuation::increases(s());
    ASSERT_EQ(increases.size(), 1u);
    EXPECT_EQ(increases[0].trimestre, 3);

    // Only the seeded company exists.
    const auto companies = BudgetPlan::companies(s());
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0].nombre, QStringLiteral("Obras del Norte"));
}

// One line per case in period 2 of a monthly plan (quarter 1) or period 5 (quarter 2).
TEST_F(Budget, ValuationAppliesCompoundedIncreasesRoundedHalfToEven) {
    // G1 rises 2% in quarter 1 and 3% in quarter 2. G2 rises 0.5% in quarter 1 and 50% in quarter
    // 3, which no case below reaches.
    s().execute(QStringLiteral("INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G1', 1, 2)"));
    s().execute(QStringLiteral("INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G1', 2, 3)"));
    s().execute(QStringLiteral("INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G2', 1, 0.5)"));
    s().execute(QStringLiteral("INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G2', 3, 50)"));
    BudgetPlan plan(s(), company, 2017);
    plan.rebuild(12);
    // Period 6 loses its quarter, so its lines take no increase at all.
    plan.setPeriodColumns(6, {}, {}, QVariant()); // an empty quarter: no increase
    // Period 7 has no calendar row, and its lines are increased as quarter 1.
    s().execute(QStringLiteral("DELETE FROM PRESUPUESTOCONTROL WHERE ITEM = 7")); // no row: quarter 1

    struct Case {
        const char* what;
        const char* centre;
        int producto;
        int period;
        double quantity;
        // An empty unitPrice stores a NULL price, which valuation fills with the item's list
        // price.
        QVariant unitPrice; // stored before valuing
        double valor, incrementado, valorUnidad;
    };
    // Worked figures: 1000 × 1.02 × 1.03 = 1050.6 → 1051. For A-2, 1 × 100 × 1.005 = 100.5 goes to
    // 100, and 2 × 80 × 1.005 = 160.8 goes to 161.
    const Case cases[] = {
        {"quarter 2 takes both increases", "100", 1, 5, 10, {}, 1000, 1051, 100},
        {"quarter 1 takes the first", "100", 1, 2, 10, {}, 1000, 1020, 100},
        {"an empty quarter takes none", "100", 1, 6, 10, {}, 1000, 1000, 100},
        {"a period missing from the calendar is quarter 1", "100", 1, 7, 10, {}, 1000, 1020, 100},
        {"a half goes to the even neighbour", "200", 2, 2, 1, 100.0, 100, 100, 100},
        {"a price already set is kept", "200", 2, 5, 2, 80.0, 160, 161, 80},
        {"a negative quantity gets no price and no increased value", "100", 2, 5, -3, {}, 0, 0, 0},
        {"a zero quantity is valued at zero", "100", 2, 6, 0, {}, 0, 0, 0},
    };
    BudgetLines lines(s(), company, 2017);
    for (const Case& c : cases) {
        // Repeated pairs reuse the lines already created; only the first create for a pair writes
        // its twelve lines.
        lines.create(QString::fromLatin1(c.centre), c.producto);
        s().execute(
            QStringLiteral("UPDATE PRESUPUESTO SET CANTIDAD = ?, VALORUNIDAD = ? WHERE CENTROCOSTO = ? AND "
                           "CODIGO = (SELECT CODIGO FROM PRODUCTOS WHERE PRODUCTO = ?) AND ITEM = ?"),
            {c.quantity, c.unitPrice, QString::fromLatin1(c.centre), c.producto, c.period});
    }
    // With false, prices already on the lines are kept rather than replaced by the item's price.
    const ValuationResult result = BudgetValuation::run(s(), company, 2017, false);
    // Only the six lines with a positive quantity count as valued.
    EXPECT_EQ(result.valued, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto row =
            s().first(QStringLiteral("SELECT VALOR, VALORINCREMENTADO, VALORUNIDAD FROM PRESUPUESTO "
                                     "WHERE CENTROCOSTO = ? AND ITEM = ? AND CODIGO = "
                                     "(SELECT CODIGO FROM PRODUCTOS WHERE PRODUCTO = ?)"),
                      {QString::fromLatin1(c.centre), c.period, c.producto});
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("VALOR")), c.valor);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("VALORINCREMENTADO")), c.incrementado);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("VALORUNIDAD")), c.valorUnidad);
    }
    // Lines without a quantity lose the list price they were born with.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT VALOR FROM PRESUPUESTO WHERE CENTROCOSTO = '100' AND CODIGO = "
                             "'C-1' AND ITEM = 1")),
        0.0);

    // With the item prices updated, the line priced 80 takes the item's 90: 2 x 90 x 1.005 = 180.9.
    BudgetValuation::run(s(), company, 2017, true);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT VALORINCREMENTADO FROM PRESUPUESTO WHERE CENTROCOSTO = '200' "
                             "AND ITEM = 5")),
        181.0);
    // Arguments are quantity, price and percentages: 1 × 100 × 1.005 = 100.5 goes to the even 100.
    EXPECT_EQ(BudgetValuation::increasedValue(1, 100, {0.5}), 100.0);
    EXPECT_EQ(BudgetValuation::increasedValue(3, 100, {0.5}), 302.0); // 301.5 goes to 302
}

// More lines than one write carries: every line still gets its own figures.
TEST_F(Budget, AYearOfManyLinesIsValuedLineByLine) {
    s().execute(QStringLiteral("INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G1', 1, 2)"));
    s().execute(QStringLiteral("INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES ('G2', 3, 0.5)"));
    // A 53-week plan gives each created pair 53 lines.
    BudgetPlan(s(), company, 2017).rebuild(53);
    BudgetLines lines(s(), company, 2017);
    for (const auto& [centre, producto, codigo] :
         {std::tuple{"100", 1, "C-1"}, std::tuple{"100", 2, "A-2"}, std::tuple{"200", 1, "C-1"}}) {
        lines.create(QString::fromLatin1(centre), producto);
        std::vector<std::pair<int, double>> quantities;
        for (int k = 1; k <= 53; ++k)
            quantities.emplace_back(k, (k + producto) % 4 * 1.5);
        lines.setQuantities(QString::fromLatin1(centre), QString::fromLatin1(codigo), quantities);
    }
    const ValuationResult result = BudgetValuation::run(s(), company, 2017, true);
    EXPECT_EQ(result.valued, 120); // 159 lines, a quarter of them without quantity
    int checked = 0;
    for (const db::Row& r :
         s().all(QStringLiteral("SELECT P.ITEM, P.CANTIDAD, P.VALORUNIDAD, P.VALOR, P.VALORINCREMENTADO, "
                                "I.GRUPO, C.TRIMESTRE FROM PRESUPUESTO P JOIN PRODUCTOS I ON I.CODIGO = "
                                "P.CODIGO JOIN PRESUPUESTOCONTROL C ON C.EMPRESA = P.EMPRESA AND C.ANO = "
                                "P.ANO AND C.ITEM = P.ITEM"))) {
        const double quantity = r.number(QStringLiteral("CANTIDAD"));
        const bool cement = r.text(QStringLiteral("GRUPO")) == QStringLiteral("G1");
        const int quarter = r.integer(QStringLiteral("TRIMESTRE"));
        std::vector<double> increases;
        // G1's quarter-1 increase applies in every quarter, while G2's quarter-3 increase applies
        // only from quarter 3 on. In both cases the increases of the line's quarter and of earlier
        // quarters compound.
        if (cement) increases.push_back(2);
        if (!cement && quarter >= 3) increases.push_back(0.5);
        // The run used true, so every line takes the item's list price.
        const double price = cement ? 100 : 90;
        SCOPED_TRACE(r.integer(QStringLiteral("ITEM")));
        EXPECT_DOUBLE_EQ(r.number(QStringLiteral("VALOR")), price * quantity);
        EXPECT_DOUBLE_EQ(r.number(QStringLiteral("VALORINCREMENTADO")),
                         quantity > 0 ? BudgetValuation::increasedValue(quantity, price, increases) : 0.0);
        // The price is checked only where there is a quantity, since lines without one lose their
        // price.
        if (quantity > 0) {
            EXPECT_DOUBLE_EQ(r.number(QStringLiteral("VALORUNIDAD")), price);
        }
        ++checked;
    }
    // Every line joined a calendar row, so none was skipped by the join.
    EXPECT_EQ(checked, 159);
}

TEST_F(Budget, AValuationThatFailsOnItsLastUpdateLeavesEveryLineAsItWas) {
    BudgetPlan(s(), company, 2017).rebuild(12);
    BudgetLines lines(s(), company, 2017);
    lines.create(QStringLiteral("100"), 1);
    lines.create(QStringLiteral("200"), 2);
    // Both centres have a valued line in period 12, and centre 200's comes last.
    lines.setQuantities(QStringLiteral("100"), QStringLiteral("C-1"), {{1, 5}, {12, 7}});
    lines.setQuantities(QStringLiteral("200"), QStringLiteral("A-2"), {{3, 1}, {12, 2}});
    s().execute(QStringLiteral("CREATE EXCEPTION E_FALLA 'falla inyectada'"));
    // The last line valued, in key order: cost centre 200, period 12.
    s().execute(
        QStringLiteral("CREATE TRIGGER T_FALLA FOR PRESUPUESTO BEFORE UPDATE AS BEGIN "
                       "IF (NEW.CENTROCOSTO = '200' AND NEW.ITEM = 12 AND NEW.VALORINCREMENTADO > 0) THEN "
                       "EXCEPTION E_FALLA; END"));
    // COALESCE turns NULLs into −1, so a NULL column neither empties its entry nor looks like a
    // value.
    const QString snapshot =
        QStringLiteral("SELECT LIST(CENTROCOSTO || ':' || ITEM || ':' || COALESCE(VALORUNIDAD, -1) || ':' || "
                       "COALESCE(VALOR, -1) "
                       "|| ':' || COALESCE(VALORINCREMENTADO, -1), ',') FROM PRESUPUESTO");
    const QString before = s().scalar(snapshot).toString();
    EXPECT_THROW(BudgetValuation::run(s(), company, 2017, true), db::DbError);
    // Every line reads as before the run, so the whole valuation was undone, not just its last
    // update.
    EXPECT_EQ(s().scalar(snapshot).toString(), before);
    // The failed run leaves no transaction open on the session.
    EXPECT_FALSE(s().inTransaction());
}

} // namespace
