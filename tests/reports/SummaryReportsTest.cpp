// The movement summaries, slow movers and item lists on small fixtures: each figure a report prints,
// the rows it must not drop and the rows it must not count, and its refusals.

#include "master/reports/ItemListReports.h"
#include "platform/report/DataPass.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExport.h"
#include "reports/BalanceReports.h"
#include "reports/ConsumptionReports.h"
#include "reports/SlowMoverReports.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QDateTime at(int m, int d, int h = 0) {
    return QDateTime(QDate(2026, m, d), QTime(h, 0));
}

class SummaryReportsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    int documents = 0;

    void SetUp() override {
        for (const auto& [producto, grupo, sub, nombre] : {std::tuple{5, "FE", 2, "TORNILLO"},
                                                           {6, "FE", 1, "ARANDELA"},
                                                           {7, "EL", 1, "CABLE"},
                                                           {8, "FE", 1, "ZAPATA"},
                                                           {9, "FE", 2, "BROCA"}})
            s.execute(
                "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, CUENTACONTABLE) "
                "VALUES (?, ?, ?, ?, ?, 'UN', '1435')",
                {producto, QStringLiteral("C-%1").arg(producto), grupo, sub, nombre});
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE, FECHACORTE) VALUES ('01', 'UNO', ?)", {at(3, 31)});
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'DOS')");
        for (const char* type : {"EA", "SA", "DV"})
            s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE) VALUES (?, ?)", {type, type});
    }

    // One document of one line; an issue is valued at `costo` by the balances, at `subtotal` as sold.
    void line(const char* type, const QDateTime& when, int producto, double cantidad, double subtotal,
              double costo = 0, const char* empresa = "01", const QVariant& centro = {}, double nit = 0) {
        ++documents;
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                  "VALUES (?, ?, ?, 1, ?, ?)",
                  {empresa, type, documents, when, nit == 0 ? QVariant() : QVariant(nit)});
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, COSTO, BODEGA, CENTROCOSTOS) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 1, ?)",
            {empresa, type, documents, producto, cantidad, subtotal, costo, centro});
    }

    std::shared_ptr<const report::ReportData> run(const report::ReportDefinition& def,
                                                  const QVariantMap& params) {
        report::DataPass::Options options;
        options.parameters = params;
        options.printedAt = QDateTime(QDate(2026, 4, 15), QTime(8, 0));
        return report::DataPass::run(std::make_shared<report::ReportDefinition>(def), s, options);
    }

    static std::vector<std::string> rows(const report::ReportData& data, report::BandKind kind,
                                         const QStringList& names, int group = -1) {
        std::vector<std::string> out;
        for (int i = 0; i < int(data.bands().size()); ++i) {
            const auto& b = data.bands()[size_t(i)];
            if (b.kind != kind || (group >= 0 && b.group != group)) continue;
            QStringList parts;
            for (const QString& n : names) {
                const QVariant v = data.value(i, n);
                parts << n + QLatin1Char('=') +
                             (v.isNull()                         ? QString()
                              : v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                                 : QString::number(v.toDouble(), 'g', 10));
            }
            out.push_back(parts.join(QLatin1Char(' ')).toStdString());
        }
        return out;
    }
};

// Days without movement: each item once, at the cut-off day, at cost from the balance path (an issue
// at its cost, not its sale value); the 60-day edge; an item with entries only; a zero balance.
TEST_F(SummaryReportsTest, DaysWithoutMovementValueEachItemOnceAtCost) {
    line("EA", at(1, 2), 5, 10, 1000);
    line("SA", at(1, 5), 5, -4, 600, 100);
    line("EA", at(1, 5), 6, 3, 30);  // entries only
    line("EA", at(1, 29), 7, 2, 50); // 61 days before 31/03: listed
    line("SA", at(1, 29), 7, -2, 70, 25);
    line("EA", at(1, 30), 8, 1, 10);          // exactly 60 days before: not listed
    line("EA", at(1, 2), 9, 5, 500, 0, "02"); // another company
    const auto data = run(reports::slowDaysReport(), {{"EMPRESA", "01"}, {"ORDEN", "#"}});
    EXPECT_EQ((std::vector<std::string>{"PRODUCTO=5 DIAS=86 CANTIDAD=6 VALOR=600",
                                        "PRODUCTO=6 DIAS=86 CANTIDAD=3 VALOR=30",
                                        "PRODUCTO=7 DIAS=62 CANTIDAD=0 VALOR=0"}),
              rows(*data, report::BandKind::Detail, {"PRODUCTO", "DIAS", "CANTIDAD", "VALOR"}));
    EXPECT_EQ(100.0, reports::balanceAverage(6, 600));
    EXPECT_EQ(0.0, reports::balanceAverage(0, 0));
    EXPECT_EQ((std::vector<std::string>{"TVALOR=630 TPRODUCTOS=3"}),
              rows(*data, report::BandKind::Summary, {"TVALOR", "TPRODUCTOS"}));
}

TEST_F(SummaryReportsTest, SlowMoversRefuseACompanyWithoutCutOffAndPrintNothing) {
    line("EA", at(1, 2), 5, 10, 1000, 0, "02");
    for (const auto& make :
         {reports::slowLastMovementReport, reports::slowWithoutMovementReport, reports::slowDaysReport}) {
        try {
            run(make(), {{"EMPRESA", "02"}});
            ADD_FAILURE() << make().name.toStdString() << " printed for a company without a cut-off day";
        } catch (const report::ReportError& e) {
            EXPECT_EQ(QStringLiteral("La empresa no tiene fecha de corte"), e.text());
        }
    }
}

// The last movement of each item and type up to the cut-off day (the whole day), "SI" left out, the
// item's "EA" from the cut-off day to today of this company only.
TEST_F(SummaryReportsTest, LastMovementSumsTheCompanysEntriesSinceTheCutOff) {
    s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE) VALUES ('SI', 'SALDO INICIAL')");
    line("SI", at(1, 1), 5, 1, 10);
    line("SA", at(2, 1), 5, -1, 10, 5);
    line("EA", at(3, 31, 16), 5, 2, 200);      // late on the cut-off day: listed, and summed
    line("DV", at(4, 1), 5, 1, 10);            // last moved after the cut-off: not listed
    line("EA", at(4, 2), 5, 5, 1000, 0, "02"); // another company's entry: not summed
    line("SA", at(2, 1), 6, -1, 10, 5);
    line("EA", at(4, 1), 6, 3, 330); // after the cut-off: summed, its row not listed
    line("EA", at(4, 3), 7, 1, 10);  // moved only after the cut-off: not listed
    const auto data = run(reports::slowLastMovementReport(), {{"EMPRESA", "01"}, {"ORDEN", "#"}});
    EXPECT_EQ((std::vector<std::string>{"PRODUCTO=5 CANTIDADEA=2 VALOREA=200",
                                        "PRODUCTO=6 CANTIDADEA=3 VALOREA=330"}),
              rows(*data, report::BandKind::GroupHeader, {"PRODUCTO", "CANTIDADEA", "VALOREA"}));
    EXPECT_EQ(
        (std::vector<std::string>{"DOCUMENTO=EA DIAS=15", "DOCUMENTO=SA DIAS=73", "DOCUMENTO=SA DIAS=73"}),
        rows(*data, report::BandKind::Detail, {"DOCUMENTO", "DIAS"}));
    EXPECT_EQ(110.0, reports::averageValue(330, 3));
    EXPECT_EQ(0.0, reports::averageValue(10, 0));
    EXPECT_EQ(0.12, reports::averageValue(0.125, 1)); // half a hundredth to the even neighbour
}

TEST_F(SummaryReportsTest, WithoutMovementTakesBothDaysWhole) {
    line("EA", at(3, 31, 9), 5, 1, 10);  // on the cut-off day
    line("EA", at(4, 10, 18), 6, 1, 10); // on the last day, late
    line("EA", at(4, 11), 7, 1, 10);     // the day after
    line("EA", at(4, 1), 8, 1, 10, 0, "02");
    const auto data = run(reports::slowWithoutMovementReport(),
                          {{"EMPRESA", "01"}, {"HASTA", QDate(2026, 4, 10)}, {"ORDEN", "#"}});
    EXPECT_EQ((std::vector<std::string>{"PRODUCTO=7", "PRODUCTO=8", "PRODUCTO=9"}),
              rows(*data, report::BandKind::Detail, {"PRODUCTO"}));
}

// A row per item and type sums the lines that made it: the company's, in the period (the whole last
// day), entered; an item with two types is listed twice.
TEST_F(SummaryReportsTest, EntriesSummarySumsOnlyTheLinesOfItsRow) {
    line("EA", at(2, 1), 5, 10, 1000);
    line("EA", at(2, 28, 16), 5, 2, 300); // the last day, in the afternoon
    line("EA", at(2, 10), 5, -1, 100);    // a negative line of the type: not an entry
    line("EA", at(3, 1), 5, 7, 700);      // after the period
    line("EA", at(2, 5), 5, 9, 900, 0, "02");
    line("DV", at(2, 6), 5, 1, 90); // a second type: a second row
    line("EA", at(2, 7), 77, 1, 5); // an item that is gone: kept
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'XX', "
              "1, 1, ?)",
              {at(2, 8)});
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, "
              "BODEGA) VALUES ('01', 'XX', 1, 1, 5, 3, 30, 1)"); // a type that does not exist: left out
    const auto data = run(reports::entriesSummaryReport(),
                          {{"EMPRESA", "01"}, {"FECHAI", QDate(2026, 2, 1)}, {"FECHAF", QDate(2026, 2, 28)}});
    EXPECT_EQ((std::vector<std::string>{"ITEM=1 PRODUCTO=77 DOCUMENTO=EA CANTIDAD=1 VALOR=5",
                                        "ITEM=2 PRODUCTO=5 DOCUMENTO=DV CANTIDAD=1 VALOR=90",
                                        "ITEM=3 PRODUCTO=5 DOCUMENTO=EA CANTIDAD=12 VALOR=1300"}),
              rows(*data, report::BandKind::Detail, {"ITEM", "PRODUCTO", "DOCUMENTO", "CANTIDAD", "VALOR"}));
    EXPECT_EQ((std::vector<std::string>{"TTOTAL=1395"}), rows(*data, report::BandKind::Summary, {"TTOTAL"}));
}

// Issues by centre: quantity shown positive with its average, a line whose item and centre are gone
// kept, and "No Totalizar" hiding only the quantity totals.
TEST_F(SummaryReportsTest, IssuesByCentreKeepEveryLineAndTotalQuantitiesWhenAsked) {
    s.execute("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES ('100', 'TALLER')");
    s.execute("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES ('900', 'OBRA')");
    line("SA", at(2, 3), 5, -4, 100, 0, "01", "100");
    line("SA", at(2, 4), 77, -1, 10, 0, "01", "500"); // no item, no centre row
    line("SA", at(2, 5), 6, 0, 0, 0, "01", "900");
    const QVariantMap params = {{"EMPRESA", "01"},
                                {"FECHAI", QDate(2026, 2, 1)},
                                {"FECHAF", QDate(2026, 2, 28)},
                                {"PRODUCTOI", 1},
                                {"PRODUCTOF", 99}};
    const auto data = run(reports::issuesByCentreReport(), params);
    EXPECT_EQ((std::vector<std::string>{"CENTROCOSTOS=100 PRODUCTO=5 CANTIDAD=4 SUBTOTAL=100",
                                        "CENTROCOSTOS=500 PRODUCTO=77 CANTIDAD=1 SUBTOTAL=10",
                                        "CENTROCOSTOS=900 PRODUCTO=6 CANTIDAD=0 SUBTOTAL=0"}),
              rows(*data, report::BandKind::Detail, {"CENTROCOSTOS", "PRODUCTO", "CANTIDAD", "SUBTOTAL"}));
    const QString totalled = report::TextExport::toString(*data);
    EXPECT_TRUE(totalled.contains(QStringLiteral("25.00"))) << totalled.toStdString();
    QVariantMap hidden = params;
    hidden.insert(QStringLiteral("TOTALIZAR"), QStringLiteral("N"));
    const QString untotalled = report::TextExport::toString(*run(reports::issuesByCentreReport(), hidden));
    const auto summary = [](const QString& text) {
        return text.mid(text.indexOf(QStringLiteral("TOTAL SALIDAS"))).section(QLatin1Char('\n'), 0, 0);
    };
    EXPECT_TRUE(summary(totalled).contains(QStringLiteral("5.00")));
    EXPECT_TRUE(summary(totalled).contains(QStringLiteral("110.00")));
    EXPECT_FALSE(summary(untotalled).contains(QStringLiteral(" 5.00")));
    EXPECT_TRUE(summary(untotalled).contains(QStringLiteral("110.00")));
}

// The voucher keeps a sum whose account has no expense pair; the direct consumptions name the third
// party of exactly the line's NIT.
TEST_F(SummaryReportsTest, ConsumptionReportsKeepRowsWithoutTheirMasterRows) {
    s.execute("INSERT INTO CUENTAS (CUENTAINVANTARIO, CUENTAGASTO) VALUES ('1435', '5195')");
    s.execute("UPDATE PRODUCTOS SET CUENTACONTABLE = '1499' WHERE PRODUCTO = 6");
    line("SA", at(2, 3), 5, -1, 100, 0, "01", "100");
    line("SA", at(2, 3), 6, -1, 40, 0, "01", "100");
    const auto voucher = run(reports::materialsConsumptionReport(), {{"EMPRESA", "01"},
                                                                     {"DOCUMENTO", "SA"},
                                                                     {"FECHAI", QDate(2026, 2, 1)},
                                                                     {"FECHAF", QDate(2026, 2, 28)}});
    EXPECT_EQ((std::vector<std::string>{
                  "LISTA=1 CUENTA=1435 GASTO=5195 SUBTOTAL=100", "LISTA=1 CUENTA=1499 GASTO= SUBTOTAL=40",
                  "LISTA=2 CUENTA=1435 GASTO=5195 SUBTOTAL=100", "LISTA=2 CUENTA=1499 GASTO= SUBTOTAL=40"}),
              rows(*voucher, report::BandKind::Detail, {"LISTA", "CUENTA", "GASTO", "SUBTOTAL"}));

    s.execute("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE) VALUES (800100200, '1', 'FERRETERIA')");
    s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE) VALUES ('CD', 'CONSUMO DIRECTO')");
    s.execute("UPDATE PRODUCTOS SET GRUPO = 'Q' WHERE PRODUCTO = 9");
    line("CD", at(2, 3), 9, -1, 70, 0, "01", "100", 800100200);
    line("CD", at(2, 4), 9, -1, 30, 0, "01", "100", 800100201); // nobody's NIT: no name
    line("CD", at(2, 4), 5, -1, 30, 0, "01", "100", 800100200); // not of group Q
    const auto direct =
        run(reports::directConsumptionsReport(),
            {{"EMPRESA", "01"}, {"FECHAI", QDate(2026, 2, 1)}, {"FECHAF", QDate(2026, 2, 28)}});
    EXPECT_EQ((std::vector<std::string>{"NIT=800100200 PROVEEDOR=FERRETERIA", "NIT=800100201 PROVEEDOR="}),
              rows(*direct, report::BandKind::Detail, {"NIT", "PROVEEDOR"}));
    EXPECT_EQ((std::vector<std::string>{"TVALOR=100"}), rows(*direct, report::BandKind::Summary, {"TVALOR"}));
}

TEST_F(SummaryReportsTest, ItemRangesAreNumbersAndRefusedByName) {
    for (const auto& make :
         {reports::slowDaysReport, reports::entriesSummaryReport, reports::issuesByCentreReport}) {
        try {
            report::DataPass::checkParameters(make(), {{"PRODUCTOI", QStringLiteral("12a")}});
            ADD_FAILURE() << make().name.toStdString();
        } catch (const report::ReportError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String("PRODUCTOI"))) << e.text().toStdString();
        }
    }
}

// The group list prints each sub-group once, whatever the order inside it, with its count.
TEST_F(SummaryReportsTest, GroupListPrintsEachSubGroupOnce) {
    s.execute("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('FE', 'FERRETERIA')");
    for (const char* order : {"A", "#"}) {
        const auto data = run(master::itemsByGroupReport(), {{"ORDEN", order}});
        EXPECT_EQ(
            (std::vector<std::string>{"GRUPO=EL SUBGRUPO=1", "GRUPO=FE SUBGRUPO=1", "GRUPO=FE SUBGRUPO=2"}),
            rows(*data, report::BandKind::GroupHeader, {"GRUPO", "SUBGRUPO"}, 1))
            << order;
        EXPECT_EQ((std::vector<std::string>{"CSUBGRUPO=1", "CSUBGRUPO=2", "CSUBGRUPO=2"}),
                  rows(*data, report::BandKind::GroupFooter, {"CSUBGRUPO"}, 1));
    }
    const auto byName = run(master::itemsByGroupReport(), {{"ORDEN", "A"}});
    EXPECT_EQ(
        (std::vector<std::string>{"PRODUCTO=7", "PRODUCTO=6", "PRODUCTO=8", "PRODUCTO=9", "PRODUCTO=5"}),
        rows(*byName, report::BandKind::Detail, {"PRODUCTO"}));
}

} // namespace
