// The budget reports over the fixture of BudgetReportsFixture.h: consumption against the budget by
// period and year to date, and the valued budget over the year.

#include "budget/reports/BudgetReports.h"
#include "budget/BudgetCalendar.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCount.h"
#include "platform/report/DataPass.h"
#include "platform/report/Paginator.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "support/BudgetReportsFixture.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using report::ReportData;

class BudgetReports : public ::testing::Test {
  protected:
    void SetUp() override {
        budget::registerReports(registry);
        test::seedBudgetReports(s());
    }
    db::Session& s() { return tdb.session(); }

    std::shared_ptr<const ReportData> run(const QString& name, const QVariantMap& params) {
        report::DataPass::Options o;
        o.parameters = params;
        o.printedAt = QDateTime(QDate(2025, 3, 15), QTime(0, 0));
        // Kept for the whole test: the rows read by rows() refer into the data.
        return kept.emplace_back(report::DataPass::run(registry.find(name), s(), o));
    }
    std::vector<std::shared_ptr<const ReportData>> kept;
    static QVariantMap period(const char* empresa, const char* tipo, int n) {
        return {{"EMPRESA", empresa}, {"ANO", 2025}, {"TIPO", tipo}, {"PERIODO", n}};
    }
    // The detail rows by their key columns joined with "/".
    static std::map<QString, report::BandValues> rows(const ReportData& d, const QStringList& keys) {
        std::map<QString, report::BandValues> out;
        for (int i = 0; i < int(d.bands().size()); ++i) {
            if (d.bands()[size_t(i)].kind != report::BandKind::Detail) continue;
            report::BandValues b(d, i);
            QStringList key;
            for (const QString& k : keys)
                key << b.text(k).trimmed();
            EXPECT_EQ(0u, out.count(key.join('/'))) << "row printed twice: " << key.join('/').toStdString();
            out.emplace(key.join('/'), b);
        }
        return out;
    }
    // A total as the report's end prints it.
    static double total(const ReportData& d, const char* name) {
        for (int i = 0; i < int(d.bands().size()); ++i)
            if (d.bands()[size_t(i)].kind == report::BandKind::Summary)
                return d.value(i, QString::fromLatin1(name)).toDouble();
        ADD_FAILURE() << "no summary";
        return 0;
    }

    test::TestDatabase tdb;
    report::Registry registry;
};

TEST(BudgetVariation, IsRealOverBudgetLessOneHundredAndZeroWithoutBudget) {
    struct Case {
        double real, budget, expected;
    };
    const Case cases[] = {{110, 100, 10}, {90, 100, -10},  {0, 100, -100}, {50, 0, 0},
                          {50, 0.004, 0}, {50, -0.004, 0}, {1, 1e-300, 0}, {200, 400, -50}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, budget::variation(c.real, c.budget)) << c.real << " / " << c.budget;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isfinite(budget::variation(inf, 100)));
}

// Fortnight 4 (16-28 February) by cost centre: the sale with a cost centre, the DP line, the other
// company's issue and the return are no consumption; the issue at 15:30 on the 28th counts; a cost centre
// whose budget is 0 still prints.
TEST_F(BudgetReports, CostCentresSetConsumptionAgainstTheBudget) {
    const auto d = run(budget::reportNames::kCosts, period("01", "Q", 4));
    const auto r = rows(*d, {"CENTROCOSTO"});
    ASSERT_EQ(2u, r.size());
    struct Expect {
        const char* centre;
        double real, budget, realYear, budgetYear;
    };
    for (const Expect& e : {Expect{"100100", 900, 1300, 2100, 3300}, Expect{"100200", 0, 0, 200, 0}}) {
        const report::BandValues& b = r.at(e.centre);
        EXPECT_DOUBLE_EQ(e.real, b.number("CONSUMO")) << e.centre;
        EXPECT_DOUBLE_EQ(e.budget, b.number("PPTO")) << e.centre;
        EXPECT_DOUBLE_EQ(e.realYear, b.number("CONSUMOACUM")) << e.centre;
        EXPECT_DOUBLE_EQ(e.budgetYear, b.number("PPTOACUM")) << e.centre;
    }
    EXPECT_EQ(QStringLiteral("OBRA TORRE SUR"), r.at("100200").text("NOMBRECOSTO"));
    // The heading names the period's days.
    EXPECT_EQ(QStringLiteral("16 feb 2025 al  28 feb 2025"), d->value(-1, "PERIODOTEXTO").toString());
}

// February by item: quantities are issues printed positive; an item budgeted with no quantity, an item
// whose row is gone and an item consumed before the period all print; the line valued 777 with no
// quantity is no budget.
TEST_F(BudgetReports, ItemsShowQuantitiesAndKeepEveryKey) {
    const auto d = run(budget::reportNames::kItems, period("01", "M", 2));
    const auto r = rows(*d, {"CODIGO"});
    EXPECT_EQ((std::vector<QString>{"E2-304", "EL-303", "FE-301", "FE-302", "XX-999"}), [&] {
        std::vector<QString> keys;
        for (const auto& [k, v] : r)
            keys.push_back(k);
        return keys;
    }());
    struct Expect {
        const char* code;
        double realQty, real, budgetQty, budget;
    };
    for (const Expect& e : {Expect{"FE-301", 20, 2000, 20, 2000}, Expect{"EL-303", 5, 100, 50, 1000},
                            Expect{"XX-999", 0, 0, 2, 300}, Expect{"E2-304", 0, 0, 0, 0}}) {
        const report::BandValues& b = r.at(e.code);
        EXPECT_DOUBLE_EQ(e.realQty, b.number("CONSUMOCANT")) << e.code;
        EXPECT_DOUBLE_EQ(e.real, b.number("CONSUMO")) << e.code;
        EXPECT_DOUBLE_EQ(e.budgetQty, b.number("PPTOCANT")) << e.code;
        EXPECT_DOUBLE_EQ(e.budget, b.number("PPTO")) << e.code;
    }
    EXPECT_DOUBLE_EQ(200, r.at("FE-302").number("CONSUMOACUM"));
    EXPECT_TRUE(r.at("XX-999").text("NOMBRE").isEmpty());
    // Items whose codes start alike are one group, named after the first item's group.
    EXPECT_EQ(QStringLiteral("FERRETERIA"), r.at("EL-303").text("NOMBREGRUPO"));

    // March: the item consumed without its row prints by its number; period 5 has no month, so the
    // monthly budget of March is 0 and the year to date stays at February's.
    const auto march = rows(*run(budget::reportNames::kItems, period("01", "M", 3)), {"CODIGO"});
    EXPECT_DOUBLE_EQ(70, march.at("399").number("CONSUMO"));
    EXPECT_DOUBLE_EQ(0, march.at("FE-301").number("PPTO"));
    EXPECT_DOUBLE_EQ(2000, march.at("FE-301").number("PPTOACUM"));
}

// A weekly period is the company's own calendar row: for company 01 period 4 is the fortnight of
// 16-28 February, for company 02 period 3 is March; a period the calendar lacks is refused.
TEST_F(BudgetReports, WeeklyPeriodsFollowTheCompanysCalendar) {
    const auto r = rows(*run(budget::reportNames::kCosts, period("01", "S", 4)), {"CENTROCOSTO"});
    EXPECT_DOUBLE_EQ(900, r.at("100100").number("CONSUMO"));
    EXPECT_DOUBLE_EQ(1300, r.at("100100").number("PPTO"));
    EXPECT_DOUBLE_EQ(3300, r.at("100100").number("PPTOACUM"));
    const auto other = rows(*run(budget::reportNames::kCosts, period("02", "S", 3)), {"CENTROCOSTO"});
    ASSERT_EQ(1u, other.size());
    EXPECT_DOUBLE_EQ(999, other.at("200100").number("PPTO"));
    EXPECT_DOUBLE_EQ(700, other.at("200100").number("CONSUMOACUM"));
    EXPECT_DOUBLE_EQ(0, other.at("200100").number("CONSUMO"));
    try {
        run(budget::reportNames::kCosts, period("01", "S", 25));
        ADD_FAILURE() << "period 25 was not refused";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(QStringLiteral("El periodo 25 no existe en el calendario de 01 2025"), e.text());
    }
    for (const auto& [tipo, n] :
         std::vector<std::pair<const char*, int>>{{"X", 1}, {"M", 13}, {"Q", 25}, {"S", 54}})
        EXPECT_THROW(run(budget::reportNames::kCosts, period("01", tipo, n)), report::ReportError)
            << tipo << n;
}

// The four reports of a period print one total, the sum of their sources; the sub-group report values
// its budget like the others (VALORINCREMENTADO of lines with a quantity, not VALOR).
TEST_F(BudgetReports, TheFourReportsAgreeOnTheTotals) {
    QVariantMap p = period("01", "Q", 4);
    const auto costs = run(budget::reportNames::kCosts, p);
    const auto items = run(budget::reportNames::kItems, p);
    p.insert("ROMPIMIENTO", "N");
    const auto byCentre = run(budget::reportNames::kItemsByCentre, p);
    const auto subgroups = run(budget::reportNames::kSubgroupsByCentre, p);
    const double real = s().scalar("SELECT SUM(SUBTOTAL) FROM MOVIMIENTODETALLE WHERE EMPRESA = '01' AND "
                                   "DOCUMENTO = 'SA' AND CANTIDAD < 0 AND CENTROCOSTOS IS NOT NULL AND "
                                   "CONSECUTIVO IN (11, 12, 13)")
                            .toDouble();
    EXPECT_DOUBLE_EQ(2300, real);
    for (const auto& d : {costs, items, byCentre}) {
        EXPECT_DOUBLE_EQ(900, total(*d, "TR_T")) << d->definition().name.toStdString();
        EXPECT_DOUBLE_EQ(1300, total(*d, "TP_T")) << d->definition().name.toStdString();
        EXPECT_DOUBLE_EQ(real, total(*d, "TRA_T")) << d->definition().name.toStdString();
        EXPECT_DOUBLE_EQ(3300, total(*d, "TPA_T")) << d->definition().name.toStdString();
    }
    EXPECT_DOUBLE_EQ(900, total(*subgroups, "TR_T"));
    EXPECT_DOUBLE_EQ(1300, total(*subgroups, "TP_T"));
    const auto r = rows(*subgroups, {"CENTROCOSTO", "GRUPO", "SUBGRUPO"});
    EXPECT_DOUBLE_EQ(1000, r.at("100100/FE/1").number("PPTO"));
    EXPECT_DOUBLE_EQ(900, r.at("100100/FE/1").number("CONSUMO"));
    EXPECT_DOUBLE_EQ(300, r.at("100100//").number("PPTO")); // the item that is gone
    EXPECT_DOUBLE_EQ(0, r.at("100200/FE/1").number("PPTO"));
    EXPECT_EQ(QStringLiteral("16 febrero 2025 al  28 febrero 2025"),
              subgroups->value(-1, "PERIODOTEXTO").toString());
}

// Reports write nothing: no control row, no marks, no copy, so other workstations' figures are theirs.
TEST_F(BudgetReports, ReportsWriteNothingShared) {
    QVariantMap p = period("01", "Q", 3);
    p.insert("ROMPIMIENTO", "S");
    run(budget::reportNames::kSubgroupsByCentre, p);
    run(budget::reportNames::kItemsByCentre, p);
    EXPECT_EQ(0, s().scalar("SELECT COUNT(*) FROM PRODUCTOSPPTOCONTROL").toInt());
    EXPECT_EQ(0, s().scalar("SELECT COUNT(*) FROM PRESUPUESTOXSUBGRUPOSXITEMR").toInt());
    EXPECT_EQ(0, s().scalar("SELECT COUNT(*) FROM PRESUPUESTO WHERE INFORME IS NOT NULL").toInt());
}

// "Rompimiento de Página": a page per cost centre, or the rows one after another.
TEST_F(BudgetReports, PageBreakPerCostCentreWhenAsked) {
    QVariantMap p = period("01", "Q", 4);
    p.insert("ROMPIMIENTO", "S");
    EXPECT_EQ(2, report::Paginator(*run(budget::reportNames::kItemsByCentre, p)).pageCount());
    p.insert("ROMPIMIENTO", "N");
    EXPECT_EQ(1, report::Paginator(*run(budget::reportNames::kItemsByCentre, p)).pageCount());
    p.insert("ROMPIMIENTO", "X");
    EXPECT_THROW(run(budget::reportNames::kItemsByCentre, p), report::ReportError);
}

// The valuation reports: a period without month counts in the weekly and fortnightly totals only;
// every grand total is the budget of the periods its columns cover.
TEST_F(BudgetReports, ValuationTotalsCoverTheirPeriods) {
    const QVariantMap p = {{"EMPRESA", "01"}, {"ANO", 2025}};
    struct Expect {
        const char* name;
        double total;
    };
    for (const Expect& e : {Expect{"ppto-pl1", 3300}, Expect{"ppto-pl2", 3800}, Expect{"ppto-pl3", 3800},
                            Expect{"ppto-cl1", 3300}, Expect{"ppto-cl1r", 3300}, Expect{"ppto-cl2", 3800},
                            Expect{"ppto-cl2r", 3800}, Expect{"ppto-cl3", 3800}, Expect{"ppto-cl3r", 3800},
                            Expect{"ppto-al1", 3300}, Expect{"ppto-al2", 3800}, Expect{"ppto-al3", 3800},
                            Expect{"ppto-ag1", 3300}, Expect{"ppto-ag2", 3800}})
        EXPECT_DOUBLE_EQ(e.total, total(*run(e.name, p), "VTOTAL_T")) << e.name;
}

TEST_F(BudgetReports, ValuationRowsKeepEveryBudgetedKey) {
    const auto d = run("ppto-pl1", {{"EMPRESA", "01"}, {"ANO", 2025}});
    const auto r = rows(*d, {"CODIGO"});
    ASSERT_EQ(5u, r.size());
    // Codes starting with E are one group headed by the first item's group (E2-304, FERRETERIA).
    EXPECT_EQ(QStringLiteral("FERRETERIA"), r.at("EL-303").text("NOMBREINICIAL"));
    EXPECT_DOUBLE_EQ(0, r.at("E2-304").number("VTOTAL"));
    EXPECT_DOUBLE_EQ(300, r.at("XX-999").number("VTOTAL"));
    EXPECT_TRUE(r.at("XX-999").text("NOMBRE").isEmpty());
    EXPECT_DOUBLE_EQ(2000, r.at("FE-301").number("V2"));
    EXPECT_DOUBLE_EQ(20, r.at("FE-301").number("Q2"));
}

// A weekly report prints all 53 cells; a cell whose period the calendar lacks is blank, one whose
// period has no budget prints .00.
TEST_F(BudgetReports, WeeklyCellsBeyondThePlanAreBlank) {
    const auto d = run("ppto-pl3", {{"EMPRESA", "01"}, {"ANO", 2025}});
    int detail = -1;
    for (int i = 0; i < int(d->bands().size()); ++i)
        if (d->bands()[size_t(i)].kind == report::BandKind::Detail) detail = i;
    ASSERT_GE(detail, 0);
    std::map<QString, QString> printed;
    for (const report::Element& e : d->definition().detail.elements)
        if (!e.name.isEmpty()) printed[e.name] = d->text(e, detail, 1);
    EXPECT_EQ(QStringLiteral(".00"), printed.at("V24"));
    EXPECT_EQ(QString(), printed.at("V25"));
    EXPECT_EQ(QString(), printed.at("V53"));
    EXPECT_EQ(QString(), printed.at("Q53"));
    int captions = 0;
    for (const report::Element& e : d->definition().columnHeader.elements)
        if (e.text.startsWith("Semana ")) ++captions;
    EXPECT_EQ(53, captions);
}

// The period's consumption is read by company, type and date through the headers' index, never by
// walking every line.
TEST_F(BudgetReports, ConsumptionIsReadThroughTheHeadersByTypeAndDate) {
    db::Statement st(s(),
                     "SELECT SUM(SUBTOTAL) FROM GENERALCOSTOS WHERE EMPRESA = ? AND FECHA >= ? AND FECHA < ? "
                     "AND DOCUMENTO <> 'DP'");
    const QString plan = st.plan();
    EXPECT_TRUE(plan.contains("IX_MOV_EMP_DOC_FECHA")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("D NATURAL") || plan.contains("M NATURAL")) << plan.toStdString();
}

// Purchases against the budget, fortnight 4 (16-28 February): the order at 15:30 on the 28th counts,
// the other company's and the annulled line do not; an item bought without budget prints variation
// .00, one budgeted without purchases -100.00; quantities print with their sign; the totals are the
// sums of the order lines and of the budget.
TEST_F(BudgetReports, PurchasesSetOrdersAgainstTheBudget) {
    const auto d = run(budget::reportNames::kPurchases, period("01", "Q", 4));
    EXPECT_EQ(QStringLiteral("INFORME COMPRAS VS PRESUPUESTO"), d->definition().title);
    const auto r = rows(*d, {"CODIGO"});
    EXPECT_EQ((std::vector<QString>{"399", "E2-304", "EL-303", "FE-301", "FE-302", "XX-999"}), [&] {
        std::vector<QString> keys;
        for (const auto& [k, v] : r)
            keys.push_back(k);
        return keys;
    }());
    struct Expect {
        const char* code;
        double qty, value, budgetQty, budget, qtyYear, valueYear, budgetYear;
    };
    for (const Expect& e :
         {Expect{"FE-301", 11, 1100, 10, 1000, 11, 1100, 2000}, Expect{"EL-303", 0, 0, 0, 0, 5, 100, 1000},
          Expect{"399", 1, 70, 0, 0, 1, 70, 0}, Expect{"XX-999", 0, 0, 2, 300, 0, 0, 300},
          Expect{"FE-302", 0, 0, 0, 0, 4, 200, 0}}) {
        const report::BandValues& b = r.at(e.code);
        EXPECT_DOUBLE_EQ(e.qty, b.number("COMPRASCANT")) << e.code;
        EXPECT_DOUBLE_EQ(e.value, b.number("COMPRAS")) << e.code;
        EXPECT_DOUBLE_EQ(e.budgetQty, b.number("PPTOCANT")) << e.code;
        EXPECT_DOUBLE_EQ(e.budget, b.number("PPTO")) << e.code;
        EXPECT_DOUBLE_EQ(e.qtyYear, b.number("COMPRASACUMCANT")) << e.code;
        EXPECT_DOUBLE_EQ(e.valueYear, b.number("COMPRASACUM")) << e.code;
        EXPECT_DOUBLE_EQ(e.budgetYear, b.number("PPTOACUM")) << e.code;
    }
    // The variations as printed, period and year to date.
    int detail = -1;
    for (int i = 0; i < int(d->bands().size()); ++i)
        if (d->bands()[size_t(i)].kind == report::BandKind::Detail &&
            report::BandValues(*d, i).text("CODIGO").trimmed() == QLatin1String("FE-301"))
            detail = i;
    ASSERT_GE(detail, 0);
    QStringList variations;
    for (const report::Element& e : d->definition().detail.elements)
        if (e.name.isEmpty() && e.mask == QLatin1String("###.00")) variations << d->text(e, detail, 1);
    EXPECT_EQ((QStringList{"10.00", "-45.00"}), variations);
    EXPECT_DOUBLE_EQ(1170, total(*d, "TR_T"));
    EXPECT_DOUBLE_EQ(1300, total(*d, "TP_T"));
    EXPECT_DOUBLE_EQ(s().scalar("SELECT SUM(SUBTOTAL) FROM MOVIMIENTOORDENCOMPRA WHERE EMPRESA = '01' AND "
                                "FECHA < '2025-03-01'")
                         .toDouble(),
                     total(*d, "TRA_T"));
    EXPECT_DOUBLE_EQ(3300, total(*d, "TPA_T"));
    EXPECT_EQ(QStringLiteral("16 feb 2025 al  28 feb 2025"), d->value(-1, "PERIODOTEXTO").toString());

    // December covers 1 to 31 December; company 02 sees only its own order.
    const auto other = rows(*run(budget::reportNames::kPurchases, period("02", "M", 2)), {"CODIGO"});
    ASSERT_EQ(1u, other.size());
    EXPECT_DOUBLE_EQ(700, other.at("FE-301").number("COMPRAS"));
    EXPECT_DOUBLE_EQ(0, other.at("FE-301").number("PPTO"));
    s().execute("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 26, "
                "'2025-12-31 23:59:00')");
    s().execute("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL) "
                "VALUES ('01', 26, 1, 303, 2, 40)");
    const auto december = rows(*run(budget::reportNames::kPurchases, period("01", "M", 12)), {"CODIGO"});
    EXPECT_DOUBLE_EQ(40, december.at("EL-303").number("COMPRAS"));
    EXPECT_DOUBLE_EQ(140, december.at("EL-303").number("COMPRASACUM"));
}

// The codes the purchases report may list for a company: budgeted or ordered with a quantity, an item
// without its row by its number.
TEST_F(BudgetReports, PurchaseCodesAreBudgetedOrOrderedItems) {
    EXPECT_EQ(test::rowsAsText(s(),
                               "SELECT TRIM(CODIGO) FROM MOVIMIENTOPRESUPUESTOCOMPRA WHERE EMPRESA = '01' "
                               "ORDER BY 1"),
              QStringList({"399", "E2-304", "EL-303", "FE-301", "FE-302", "XX-999"}));
    EXPECT_EQ(
        test::rowsAsText(s(), "SELECT TRIM(CODIGO) FROM MOVIMIENTOPRESUPUESTOCOMPRA WHERE EMPRESA = '02'"),
        QStringList({"FE-301"}));
}

// Each report's one query reads the period's lines by company, type and date through the headers'
// index (purchases: the orders' index by company and date) and the budget by its key, never a whole
// table.
TEST_F(BudgetReports, ReportsReadLinesThroughTheirDatedIndexes) {
    for (const QString& name :
         {budget::reportNames::kCosts, budget::reportNames::kItems, budget::reportNames::kItemsByCentre,
          budget::reportNames::kSubgroupsByCentre, budget::reportNames::kPurchases}) {
        const auto def = registry.find(name);
        QVariantMap p = period("01", "Q", 4);
        if (def->parameter("ROMPIMIENTO")) p.insert("ROMPIMIENTO", "N");
        db::Statement st(s(), report::DataPass::mainQuery(*def, report::DataPass::checkParameters(*def, p)));
        const QString plan = st.plan();
        const bool purchases = name == budget::reportNames::kPurchases;
        // The headers (orders) by date first, then their lines by key.
        const QString dated = purchases ? "IX_ORDENCOMPRA_EMP_FECHA" : "IX_MOV_EMP_DOC_FECHA";
        const QString lines = purchases ? "PK_ORDENCOMPRADETALLE" : "PK_MOVIMIENTODETALLE";
        EXPECT_TRUE(plan.contains(dated) && plan.contains(lines) && plan.indexOf(dated) < plan.indexOf(lines))
            << name.toStdString() << ": " << plan.toStdString();
        // The few document types may be read whole; nothing else is.
        EXPECT_FALSE(QString(plan).remove(QRegularExpression("\\bT NATURAL")).contains("NATURAL"))
            << name.toStdString() << ": " << plan.toStdString();
    }
}

// A base of `items` items, each budgeted over two cost centres and 24 fortnights, consumed and ordered
// in February: every budget report prints a row or more per item, cost centre or group of them.
void seedItems(db::Session& s, int items) {
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'OBRAS')",
             "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('FE', 'FERRETERIA')",
             "INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (1, 'TORNILLERIA')",
             "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('100100', 'ADMINISTRACION', "
             "'01')",
             "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('100200', 'OBRA', '01')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, CENTROCOSTOS) VALUES ('SA', 'SALIDA', 'S')",
             "INSERT INTO PRESUPUESTOPLAN (EMPRESA, ANO, ITEM) VALUES ('01', 2025, 24)",
             "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) "
             "VALUES ('01', 'SA', 1, 1, '2025-02-20')",
             "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 1, '2025-02-21')",
         })
        s.execute(QString::fromLatin1(sql));
    db::Transaction tx(s);
    for (const budget::Period& p : budget::BudgetCalendar::generate(2025, 24))
        s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, FECHAFINAL, "
                  "PERIODOQUINCENAL, PERIODOMENSUAL, TRIMESTRE) VALUES ('01', 2025, ?, ?, ?, ?, ?, ?)",
                  {p.item, QDateTime(p.start, QTime(0, 0)), QDateTime(p.end, QTime(0, 0)), p.fortnight,
                   p.month, p.quarter});
    for (int p = 1; p <= items; ++p)
        s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, VALORUNIDAD) "
                  "VALUES (?, ?, 'FE', 1, 'ITEM', 'UN', 10)",
                  {p, QStringLiteral("FE-%1").arg(p, 4, 10, QLatin1Char('0'))});
    s.execute(
        "INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, VALORUNIDAD, VALOR, "
        "VALORINCREMENTADO, CANTIDADREAL, VALORREAL) SELECT '01', 2025, CC.CENTROCOSTO, P.CODIGO, C.ITEM, "
        "1, 10, 10, 11, 0, 0 FROM PRODUCTOS P CROSS JOIN CENTROCOSTOS CC CROSS JOIN PRESUPUESTOCONTROL C");
    s.execute(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
        "CANTIDAD, SUBTOTAL, CENTROCOSTOS) SELECT '01', 'SA', 1, PRODUCTO, PRODUCTO, 1, -1, 10, '100100' "
        "FROM PRODUCTOS");
    s.execute("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL) "
              "SELECT '01', 1, PRODUCTO, PRODUCTO, 2, 20 FROM PRODUCTOS");
    tx.commit();
}

// Every budget report runs the same statements whatever its rows: one grouped query, never one per
// row, cell or group. Weekly periods read their dates from the calendar.
TEST(BudgetReportStatements, AreAsManyForTenRowsAsForAThousand) {
    report::Registry registry;
    budget::registerReports(registry);
    test::TestDatabase small, large;
    seedItems(small.session(), 10);
    seedItems(large.session(), 1000);
    int reports = 0;
    for (const QString& name : registry.names()) {
        const auto def = registry.find(name);
        if (!name.startsWith(QLatin1String("ppto-"))) continue;
        ++reports;
        report::DataPass::Options o;
        o.parameters = {{"EMPRESA", "01"}, {"ANO", 2025}};
        if (def->parameter("TIPO")) {
            o.parameters.insert("TIPO", "S");
            o.parameters.insert("PERIODO", 4);
        }
        if (def->parameter("ROMPIMIENTO")) o.parameters.insert("ROMPIMIENTO", "S");
        const auto count = [&](db::Session& s, int* rows) {
            const quint64 before = db::statementsRun(s);
            *rows = report::DataPass::run(def, s, o)->detailCount();
            return db::statementsRun(s) - before;
        };
        int fewRows = 0, manyRows = 0;
        const quint64 few = count(small.session(), &fewRows);
        const quint64 many = count(large.session(), &manyRows);
        if (name == budget::reportNames::kItems || name == budget::reportNames::kPurchases ||
            name == "ppto-pl3") {
            EXPECT_EQ(std::make_pair(10, 1000), std::make_pair(fewRows, manyRows)) << name.toStdString();
        }
        EXPECT_GT(few, 0u) << name.toStdString();
        EXPECT_EQ(few, many) << name.toStdString() << ": " << fewRows << " and " << manyRows << " rows";
    }
    EXPECT_EQ(19, reports);
}

} // namespace
