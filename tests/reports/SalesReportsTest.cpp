// The movement, tax and sales reports on the sales of SalesReportsFixture.h: what each figure is, the
// rows a join must not drop, the company each report reads, and the sheets read back from their files.

#include "reports/SalesReports.h"
#include "platform/report/DataPass.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExport.h"
#include "platform/report/XlsxExport.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "reports/KardexSheetReports.h"
#include "reports/MovementListReports.h"
#include "support/SalesReportsFixture.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The test period is all of March 2024. The VAT test shows that a sale at 15:30 on the 31st is
// still inside it.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

// Members are built in declaration order, so tdb exists before s binds to its session. SetUp seeds
// each test's fresh database.
class SalesReportsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    void SetUp() override { test::seedSalesReports(s); }

    // The definition is copied into a shared_ptr for DataPass. printedAt is fixed at 2 April 2024,
    // 08:00, so the output does not depend on the clock.
    std::shared_ptr<const report::ReportData> run(const report::ReportDefinition& def, QVariantMap params) {
        report::DataPass::Options options;
        options.parameters = std::move(params);
        options.printedAt = QDateTime(QDate(2024, 4, 2), QTime(8, 0));
        return report::DataPass::run(std::make_shared<report::ReportDefinition>(def), s, options);
    }

    // Each band of a kind as "name=value ..." of the names asked for; numbers as numbers, the rest as text.
    static std::vector<std::string> bands(const report::ReportData& data, report::BandKind kind,
                                          const QStringList& names, int group = -1) {
        std::vector<std::string> out;
        // The loop walks by index because data.value takes the band's position in data.bands().
        for (int i = 0; i < int(data.bands().size()); ++i) {
            const auto& b = data.bands()[size_t(i)];
            // A group of -1 accepts bands of any group. Otherwise only footers or details of that
            // grouping level are kept.
            if (b.kind != kind || (group >= 0 && b.group != group)) continue;
            QStringList parts;
            for (const QString& n : names) {
                const QVariant v = data.value(i, n);
                bool number = false;
                // The type check keeps number-like strings as trimmed text. A null value leaves
                // nothing after '=', as in "BASE19=". Precision 10 prints 1234567 whole, where the
                // default six digits would give 1.23457e+06.
                const double d = v.toDouble(&number);
                parts << n + QLatin1Char('=') +
                             (v.isNull()                                   ? QString()
                              : number && v.typeId() != QMetaType::QString ? QString::number(d, 'g', 10)
                                                                           : v.toString().trimmed());
            }
            out.push_back(parts.join(QLatin1Char(' ')).toStdString());
        }
        return out;
    }

    // The report's copy written to an .xlsx file and read back.
    std::unique_ptr<sheet::XlsxReader> sheetOf(const report::ReportData& data) {
        // The file is named after the report definition, inside the test's temporary directory, on
        // a single sheet named Hoja1. Reads then address cells as (sheet, row, column), with sheet
        // 0.
        const QString path = dir.filePath(data.definition().name + QStringLiteral(".xlsx"));
        sheet::Workbook book;
        report::XlsxExport::fill(data, book.addSheet(QStringLiteral("Hoja1")));
        book.saveAs(path);
        return std::make_unique<sheet::XlsxReader>(path);
    }

    // Holds the .xlsx files sheetOf writes, for the life of one test.
    QTemporaryDir dir;
};

// Company 01, sales invoices (VT) by default, over all of March.
QVariantMap typeAndPeriod(const char* type = "VT") {
    return {{"EMPRESA", "01"}, {"DOCUMENTO", type}, {"FECHAI", kFrom}, {"FECHAF", kTo}};
}

TEST_F(SalesReportsTest, VatBasesPutEveryBaseUnderItsRateLessTheDiscountAmount) {
    // Detail rows come one per invoice per rate, then one summary line per rate present. In a
    // summary line EXENTO holds the base, IVA5 the VAT and BASE5 their sum. For example, 3,900 at
    // 19 % gives 741 and 4,641.
    const auto data = run(reports::vatBasesReport(), typeAndPeriod());
    // The 15:30 sale of the last day counts; the customer without a row keeps its sale.
    EXPECT_EQ((std::vector<std::string>{
                  "FACTURA=5001 NOMBRE=CLIENTE UNO EXENTO= BASE5=1000 IVA5=50 BASE19= IVA19= BASEOTRAS=",
                  "FACTURA=5001 NOMBRE=CLIENTE UNO EXENTO= BASE5= IVA5= BASE19=900 IVA19=171 BASEOTRAS=",
                  "FACTURA=5002 NOMBRE=Sin Definir EXENTO=1000 BASE5= IVA5= BASE19= IVA19= BASEOTRAS=",
                  "FACTURA=5002 NOMBRE=Sin Definir EXENTO= BASE5= IVA5= BASE19= IVA19= BASEOTRAS=2000",
                  "FACTURA=5005 NOMBRE=CLIENTE NIETO EXENTO= BASE5=2000 IVA5=100 BASE19= IVA19= BASEOTRAS=",
                  "FACTURA=5003 NOMBRE=CLIENTE HIJO EXENTO= BASE5= IVA5= BASE19=3000 IVA19=570 BASEOTRAS=",
                  // One line per rate present, ascending: base, VAT and both under the first columns.
                  "FACTURA= NOMBRE= EXENTO=1000 BASE5=1000 IVA5=0 BASE19= IVA19= BASEOTRAS=",
                  "FACTURA= NOMBRE= EXENTO=3000 BASE5=3150 IVA5=150 BASE19= IVA19= BASEOTRAS=",
                  "FACTURA= NOMBRE= EXENTO=2000 BASE5=2320 IVA5=320 BASE19= IVA19= BASEOTRAS=",
                  "FACTURA= NOMBRE= EXENTO=3900 BASE5=4641 IVA5=741 BASE19= IVA19= BASEOTRAS="}),
              bands(*data, report::BandKind::Detail,
                    {"FACTURA", "NOMBRE", "EXENTO", "BASE5", "IVA5", "BASE19", "IVA19", "BASEOTRAS"}));
    // The totals close the invoices, above the titles of the rate lines.
    EXPECT_EQ((std::vector<std::string>{"TEXENTO=1000 TBASE5=3000 TIVAOTRAS=320 TTOTALFILA=11111",
                                        "TEXENTO= TBASE5= TIVAOTRAS= TTOTALFILA="}),
              bands(*data, report::BandKind::GroupFooter, {"TEXENTO", "TBASE5", "TIVAOTRAS", "TTOTALFILA"}));
    const QString text = report::TextExport::toString(*data);
    // Rate 16 has no column of its own (vatColumn(16) is -1), so its 2,000 goes under BASEOTRAS.
    // Its summary line is titled "Tarifa 16 %".
    EXPECT_TRUE(text.contains(QStringLiteral("Tarifa 16 %"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EMPRESA DE DEMOSTRACION S.A.S.")));

    // The point-of-sale type reads its own tables, the whole last day included.
    const auto pos = run(reports::vatBasesReport(), typeAndPeriod("POS"));
    EXPECT_EQ((std::vector<std::string>{"FACTURA=1 BASE19=1000 IVA19=190", "FACTURA= BASE19= IVA19="}),
              bands(*pos, report::BandKind::Detail, {"FACTURA", "BASE19", "IVA19"}));
}

TEST_F(SalesReportsTest, VatColumnsByRate) {
    // vatColumn needs an exact match. 0, 5, 10 and 19 map to themselves, while 16, 8 and 4.99 (not
    // rounded to 5) give -1.
    const std::pair<double, int> cases[] = {{0, 0},   {5, 5},     {10, 10}, {19, 19},
                                            {16, -1}, {4.99, -1}, {8, -1}};
    for (const auto& [rate, column] : cases)
        EXPECT_EQ(column, reports::vatColumn(rate)) << rate;
}

TEST_F(SalesReportsTest, ReprintShowsQuantitiesWithoutSignAndSubtractsTheWithholding) {
    const auto data = run(reports::reprintByNitReport(), {{"EMPRESA", "01"},
                                                          {"DOCUMENTO", "VT"},
                                                          {"NITI", 1},
                                                          {"NITF", 999999999},
                                                          {"FECHAI", kFrom},
                                                          {"FECHAF", kTo}});
    const QString text = report::TextExport::toString(*data);
    // 0.4 of a book goes out as .40; VT 1: 2,000 + 221 - (25 withheld + 100 discount).
    EXPECT_TRUE(text.contains(QStringLiteral(".40"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-.40")));
    EXPECT_TRUE(text.contains(QStringLiteral("2,096.00")));
    // Two item accounts on VT 1, each with the sum of its own lines; the missing item's account.
    std::vector<std::string> accounts;
    // This keeps the detail bands whose CLASE is 2, the account lines, and cuts off the eight
    // characters of "CLASE=2 ". rfind at position 0 is a starts-with test.
    for (const std::string& r :
         bands(*data, report::BandKind::Detail, {"CLASE", "CONSECUTIVO", "CUENTA", "VALORCUENTA"}))
        if (r.rfind("CLASE=2 ", 0) == 0) accounts.push_back(r.substr(8));
    // Invoice 3's line has no item, so its account is empty. In the text it prints as "Cuenta Sin
    // Definir".
    EXPECT_EQ(
        (std::vector<std::string>{
            "CONSECUTIVO=1 CUENTA=143505 VALORCUENTA=1000", "CONSECUTIVO=1 CUENTA=143510 VALORCUENTA=1000",
            "CONSECUTIVO=2 CUENTA=143505 VALORCUENTA=2000", "CONSECUTIVO=2 CUENTA=143510 VALORCUENTA=1000",
            "CONSECUTIVO=3 CUENTA= VALORCUENTA=3000", "CONSECUTIVO=5 CUENTA=143510 VALORCUENTA=2000"}),
        accounts);
    EXPECT_TRUE(text.contains(QStringLiteral("Cuenta Sin Definir")));
}

TEST_F(SalesReportsTest, SalesBySellerKeepSellersWithoutARowAndReadOneCompany) {
    // This adds VT 20 for seller 700200, who has no seller row. Its subtotal of 1,234,667 less the
    // 100 discount is the TNETO of 1,234,567 expected below.
    s.execute(QStringLiteral(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, VENDEDOR, "
        "SUBTOTAL, DESCUENTO) VALUES ('01', 'VT', 20, 1, '2024-03-20', 700200, 1234667, 100)"));
    QVariantMap p = typeAndPeriod();
    p.insert(QStringLiteral("NITI"), 1);
    p.insert(QStringLiteral("NITF"), 999999999);
    const auto data = run(reports::salesBySellerReport(), p);
    // Footers come in seller order. A seller without a row keeps its sales under the name "Sin
    // Definir".
    EXPECT_EQ((std::vector<std::string>{"VENDEDOR=700100 NOMBREVENDEDOR=ANA VENDEDORA TNETO=6900",
                                        "VENDEDOR=700200 NOMBREVENDEDOR=Sin Definir TNETO=1234567",
                                        "VENDEDOR=700999 NOMBREVENDEDOR=Sin Definir TNETO=3000"}),
              bands(*data, report::BandKind::GroupFooter, {"VENDEDOR", "NOMBREVENDEDOR", "TNETO"}));
    const QString text = report::TextExport::toString(*data);
    // 6,900 and 1,234,567 at 7 %: 483 and 86,420 (86,419.69 rounded).
    EXPECT_TRUE(text.contains(QStringLiteral("483.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("86,420.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total Ventas ANA VENDEDORA")));

    // Each insert replaces the previous COMISION in p. Negative values, values above 100 and
    // fractions past 100 all make run throw ReportError.
    for (const double bad : {-1.0, 100.5, 150.0}) {
        p.insert(QStringLiteral("COMISION"), bad);
        EXPECT_THROW(run(reports::salesBySellerReport(), p), report::ReportError) << bad;
    }
}

TEST_F(SalesReportsTest, CommissionStatementMarksPercentagesThatAreNoNumber) {
    const auto data =
        run(reports::commissionStatementReport(),
            {{"EMPRESA", "01"}, {"FECHAI", kFrom}, {"FECHAF", kTo}, {"NITI", 1}, {"NITF", 999999999}});
    // Company 02's sale to the same seller is left out; " 5 " is 5; "150" and "N/A" earn nothing.
    EXPECT_EQ((std::vector<std::string>{
                  "CONSECUTIVO=1 COMISION=100 MARCA=", "CONSECUTIVO=2 COMISION=150 MARCA=",
                  "CONSECUTIVO=5 COMISION=0 MARCA=% inválido", "CONSECUTIVO=3 COMISION=0 MARCA=% inválido"}),
              bands(*data, report::BandKind::Detail, {"CONSECUTIVO", "COMISION", "MARCA"}));
    // The first group adds 100 and 150 to 250. The second holds only the documents marked invalid,
    // so it totals 0.
    EXPECT_EQ((std::vector<std::string>{"TCOMISION=250", "TCOMISION=0"}),
              bands(*data, report::BandKind::GroupFooter, {"TCOMISION"}));
    // The text form counts the two documents whose percentage was rejected.
    EXPECT_TRUE(report::TextExport::toString(*data).contains(
        QStringLiteral("Documentos con porcentaje inválido: 2")));

    // A NIT of 0 at either end of the range is refused with exactly "Ingrese Nit". ADD_FAILURE is
    // reached only if run returns normally.
    for (const auto& [niti, nitf] : {std::pair{0, 5}, {5, 0}}) {
        try {
            run(reports::commissionStatementReport(),
                {{"EMPRESA", "01"}, {"FECHAI", kFrom}, {"FECHAF", kTo}, {"NITI", niti}, {"NITF", nitf}});
            ADD_FAILURE() << "a NIT below 1 printed";
        } catch (const report::ReportError& e) {
            EXPECT_EQ(QStringLiteral("Ingrese Nit"), e.text());
        }
    }
}

TEST_F(SalesReportsTest, CommissionPercentages) {
    // commissionPercentage trims spaces and accepts decimals from 0 to 100 inclusive. Empty text,
    // words, 150, -1 and "5%" give no value, which value_or turns into -1.
    const std::pair<const char*, double> cases[] = {{"5", 5},     {" 5 ", 5}, {"7.5", 7.5}, {"0", 0},
                                                    {"100", 100}, {"", -1},   {"N/A", -1},  {"150", -1},
                                                    {"-1", -1},   {"5%", -1}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expected, reports::commissionPercentage(QString::fromLatin1(text)).value_or(-1)) << text;
}

TEST_F(SalesReportsTest, CommissionTiersFollowTheReferralChain) {
    // Group 0 totals each TERCERO and group 1 each level. CLIENTE UNO's 390 is 2,000 at 10 %
    // (200), plus 3,000 at 5 % (150), plus 2,000 at 2 % (40).
    const auto data =
        run(reports::commissionTiersReport(), {{"EMPRESA", "01"}, {"FECHAI", kFrom}, {"FECHAF", kTo}});
    // CLIENTE UNO: its own two issues of 1,000 at 10 %, its child's 3,000 at 5 %, its grandchild's 2,000 at 2
    // %.
    EXPECT_EQ((std::vector<std::string>{"TERCERO=700100 TCOMISIONES=0", "TERCERO=900222 TCOMISIONES=400",
                                        "TERCERO=900333 TCOMISIONES=200", "TERCERO=900111 TCOMISIONES=390"}),
              bands(*data, report::BandKind::GroupFooter, {"TERCERO", "TCOMISIONES"}, 0));
    // The first level footer is empty: it belongs to 700100, whose total is 0.
    EXPECT_EQ((std::vector<std::string>{"NIVEL= NCOMISION=", "NIVEL=1 NCOMISION=300", "NIVEL=2 NCOMISION=100",
                                        "NIVEL=1 NCOMISION=200", "NIVEL=1 NCOMISION=200",
                                        "NIVEL=2 NCOMISION=150", "NIVEL=3 NCOMISION=40"}),
              bands(*data, report::BandKind::GroupFooter, {"NIVEL", "NCOMISION"}, 1));
}

TEST_F(SalesReportsTest, SalesAnalysesReadTheChosenCompanyOrAll) {
    const auto one =
        run(reports::salesByItemReport(), {{"EMPRESA", "01"}, {"FECHAI", kFrom}, {"FECHAF", kTo}});
    // Item 299 has no item row, so it is named "Sin Definir". Its fractional quantity of 0.4 stays
    // unrounded.
    EXPECT_EQ((std::vector<std::string>{"EMPRESA=01 PRODUCTO=201 NOMBRE=CUADERNO CANTIDAD=1",
                                        "EMPRESA=01 PRODUCTO=202 NOMBRE=LAPIZ CANTIDAD=6",
                                        "EMPRESA=01 PRODUCTO=203 NOMBRE=LIBRO CANTIDAD=0.4",
                                        "EMPRESA=01 PRODUCTO=204 NOMBRE=IMPORTADO CANTIDAD=1",
                                        "EMPRESA=01 PRODUCTO=299 NOMBRE=Sin Definir CANTIDAD=3"}),
              bands(*one, report::BandKind::Detail, {"EMPRESA", "PRODUCTO", "NOMBRE", "CANTIDAD"}));
    const auto all =
        run(reports::salesByItemReport(), {{"EMPRESA", "*"}, {"FECHAI", kFrom}, {"FECHAF", kTo}});
    // Reading every company adds one detail row to company 01's five.
    EXPECT_EQ(6, all->detailCount());
    const auto sheet = sheetOf(*all);
    EXPECT_EQ(QStringLiteral("TODAS LAS EMPRESAS"), sheet->cell(0, 1, 1).toString());
    // The second title row names the period, with dates written as day, short month and year.
    EXPECT_EQ(QStringLiteral("VENTAS DEL 01 mar 2024 Hasta 31 mar 2024"), sheet->cell(0, 2, 1).toString());
    // In the all-companies sheet, row 9 holds item 201 with a quantity of 5 in column 3, and row 8
    // holds the nameless item.
    EXPECT_EQ(201.0, sheet->cell(0, 9, 1).toDouble());
    EXPECT_EQ(5.0, sheet->cell(0, 9, 3).toDouble());
    EXPECT_EQ(QStringLiteral("Sin Definir"), sheet->cell(0, 8, 2).toString());
}

TEST_F(SalesReportsTest, CostCentreSheetHeadsEveryCentreAndTotalsTheOnesThatMoved) {
    // The cost-centre report runs over the EA documents of the period.
    const auto data = run(reports::costCentresReport(), typeAndPeriod("EA"));
    const auto sheet = sheetOf(*data);
    // BODEGA SUR's only line is of nothing: its heading, its row with unit value 0, no total.
    const std::vector<std::vector<QVariant>> expected = {
        {QStringLiteral("BODEGA SUR")},
        {QStringLiteral("LI"), QStringLiteral("LIBRO"), QStringLiteral("UN"), 0.0, 0.0, 0.0},
        {QStringLiteral("VENTAS NORTE")},
        {QStringLiteral("PA"), QStringLiteral("CUADERNO"), QStringLiteral("UN"), 600.0, 10.0, 6000.0},
        {QStringLiteral("VENTAS NORTE"), {}, {}, {}, {}, 6000.0}};
    // The sheet has four rows above the expected block, which starts at row 5, column 1. A centre
    // whose only line has zero quantity gets a heading and a row but no total.
    ASSERT_EQ(4 + int(expected.size()), sheet->rowCount(0));
    for (int r = 0; r < int(expected.size()); ++r)
        for (int c = 0; c < int(expected[size_t(r)].size()); ++c)
            EXPECT_EQ(expected[size_t(r)][size_t(c)], sheet->cell(0, 5 + r, c + 1)) << r << "," << c;
    // unitValue gives 0 for a quantity of 0. A negative quantity still gives a positive value,
    // rounded to two places: 1,000 over -3 gives 333.33.
    EXPECT_EQ(0.0, reports::unitValue(500, 0));
    EXPECT_EQ(333.33, reports::unitValue(1000, -3));
}

TEST_F(SalesReportsTest, KardexSheetRunsAtCostFromTheOpening) {
    // From 2 March: item 201 opens with the 10 entered on the 1st at 6,000; the sale goes at its cost.
    const auto data = run(reports::kardexSheetReport(), {{"EMPRESA", "01"},
                                                         {"FECHAI", QDate(2024, 3, 2)},
                                                         {"FECHAF", kTo},
                                                         {"PRODUCTOI", 201},
                                                         {"PRODUCTOF", 201}});
    // Row 8 is the opening balance, 10 units worth 6,000. Row 9 is VT 1: one unit out at 600
    // (6,000 / 10), leaving 9 units worth 5,400.
    const auto sheet = sheetOf(*data);
    EXPECT_EQ(QStringLiteral("[Saldo inicial]"), sheet->cell(0, 8, 3).toString());
    EXPECT_EQ(10.0, sheet->cell(0, 8, 8).toDouble());
    EXPECT_EQ(6000.0, sheet->cell(0, 8, 9).toDouble());
    EXPECT_EQ(QStringLiteral("[VT]1"), sheet->cell(0, 9, 3).toString());
    EXPECT_EQ(-1.0, sheet->cell(0, 9, 6).toDouble());
    EXPECT_EQ(600.0, sheet->cell(0, 9, 7).toDouble());
    EXPECT_EQ(9.0, sheet->cell(0, 9, 8).toDouble());
    EXPECT_EQ(5400.0, sheet->cell(0, 9, 9).toDouble());

    // The flat sheet covers items 201 to 204 and puts the running balance, its value and the unit
    // value in columns 15 to 17 of heading row 6.
    const auto flat = sheetOf(*run(reports::kardexFlatSheetReport(), {{"EMPRESA", "01"},
                                                                      {"FECHAI", QDate(2024, 3, 2)},
                                                                      {"FECHAF", kTo},
                                                                      {"PRODUCTOI", 201},
                                                                      {"PRODUCTOF", 204}}));
    EXPECT_EQ(QStringLiteral("Saldo"), flat->cell(0, 6, 15).toString());
    EXPECT_EQ(QStringLiteral("Valor Saldo"), flat->cell(0, 6, 16).toString());
    EXPECT_EQ(QStringLiteral("Valor Unidad"), flat->cell(0, 6, 17).toString());
    // Item 201's sale, before and after; item 202's first sale, 2 at its cost of 300.
    EXPECT_EQ((std::vector<QVariant>{10.0, 6000.0, 9.0, 5400.0}),
              (std::vector<QVariant>{flat->cell(0, 7, 5), flat->cell(0, 7, 6), flat->cell(0, 7, 15),
                                     flat->cell(0, 7, 16)}));
    // Row 8 is item 202's sale: 2 units out, with a total of 600 in column 14.
    EXPECT_EQ(-2.0, flat->cell(0, 8, 13).toDouble());
    EXPECT_EQ(600.0, flat->cell(0, 8, 14).toDouble());
}

} // namespace
