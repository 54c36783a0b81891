// The kardexes, the balances and the average-cost recompute on one small fixture: what each printed
// figure is, one basis (value at cost) everywhere, and a copy read back from its file.

#include "movements/StockPeriods.h"
#include "platform/db/DbError.h"
#include "platform/report/DataPass.h"
#include "platform/report/XlsxExport.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "reports/AverageCost.h"
#include "reports/BalanceReports.h"
#include "reports/KardexReports.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Tests for the inventory reports. The fixture seeds five items and two companies, and line() adds
// one single-line movement document per call. run() passes a report definition through DataPass
// with a fixed print time, and bands() flattens chosen band values into strings so expectations
// can be compared as plain lists. Some tests close January with StockPeriods before or after
// seeding movements. The tests cover kardex openings, running balances and footers, sub-item
// grouping, balances under each valuation letter, an xlsx copy read back from disk, and the
// average-cost recompute with its cancel and lock paths. day() pins every date to 2026 at
// midnight.
QDateTime day(int m, int d) {
    return QDateTime(QDate(2026, m, d), QTime(0, 0));
}

// Each test gets a fresh database; documents numbers every line() call, so CONSECUTIVO follows
// call order rather than date order, which the average-cost test relies on when it sorts by
// CONSECUTIVO.
class InventoryReportsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    // Last document number handed out; it starts at 0, so the first document is 1.
    int documents = 0;

    // All five items share PRECIOCOMPRA 12.5 and VALORUNIDAD 300, which the balance test reads
    // back as PRECIO under the C and V valuations.
    void SetUp() override {
        for (const auto& [producto, grupo, nombre] : {std::tuple{5, "FE", "TORNILLO"},
                                                      {6, "FE", "ARANDELA"},
                                                      {7, "EL", "CABLE"},
                                                      {8, "Q", "MUESTRA"},
                                                      {9, "EL", "ALAMBRE"}})
            s.execute(
                "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, PRECIOCOMPRA, "
                "VALORUNIDAD) VALUES (?, ?, ?, 1, ?, 'UN', 12.5, 300)",
                {producto, QStringLiteral("C-%1").arg(producto), grupo, nombre});
        // Company 01's cut-off of March 31 is what the balances reports use when no FECHACORTE
        // parameter is given; company 02 has none.
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE, FECHACORTE) VALUES ('01', 'UNO', ?)", {day(3, 31)});
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'DOS')");
    }

    // One document with one line; COSTO is the stored unit cost of an issue.
    void line(const QDateTime& when, int producto, double cantidad, double subtotal, double costo = 0,
              const QVariant& sub = {}, const char* empresa = "01", double descuento = 0) {
        // Incremented before use so the new document's number is also the value used for its
        // detail line.
        ++documents;
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES (?, 'EA', "
                  "?, 1, ?)",
                  {empresa, documents, when});
        // VALORIVA is always 19% of the subtotal. The tests show an entry valued at SUBTOTAL minus
        // VALORDESCUENTO with VAT left out, for example 210 with a discount of 10 giving 200.
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, VALORDESCUENTO, VALORIVA, COSTO, BODEGA, SUBPRODUCTO) "
            "VALUES (?, 'EA', ?, 1, ?, ?, ?, ?, ?, ?, 1, ?)",
            {empresa, documents, producto, cantidad, subtotal, descuento, subtotal * 0.19, costo, sub});
    }

    // The definition is copied into a shared pointer for DataPass; the fixed printedAt keeps any
    // print-time field stable across runs.
    std::shared_ptr<const report::ReportData> run(const report::ReportDefinition& def,
                                                  const QVariantMap& params) {
        report::DataPass::Options options;
        options.parameters = params;
        options.printedAt = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
        return report::DataPass::run(std::make_shared<report::ReportDefinition>(def), s, options);
    }

    // Each band of a kind as "name=value ..." of the names asked for.
    static std::vector<std::string> bands(const report::ReportData& data, report::BandKind kind,
                                          const QStringList& names, int group = -1) {
        std::vector<std::string> out;
        // The loop index is the band's position, which is what data.value(i, n) expects; group -1
        // accepts bands of every group.
        for (int i = 0; i < int(data.bands().size()); ++i) {
            const auto& b = data.bands()[size_t(i)];
            if (b.kind != kind || (group >= 0 && b.group != group)) continue;
            QStringList parts;
            for (const QString& n : names)
                parts << n + QLatin1Char('=') + QString::number(data.value(i, n).toDouble(), 'g', 10);
            out.push_back(parts.join(QLatin1Char(' ')).toStdString());
        }
        return out;
    }
};

TEST_F(InventoryReportsTest, KardexValuesEveryLineAtCostFromItsOpening) {
    line(day(1, 10), 5, 10, 1000); // opening, in a closed period
    line(day(1, 20), 6, 4, 400);   // item 6 moves only before the period
    // Closing January after the first two lines makes their figures part of the closed period's
    // balance.
    movements::StockPeriods(s).close(QDate(2026, 1, 31));
    line(day(1, 25), 5, 2, 210, 0, {}, "01", 10); // back-dated into the closed month, with a discount
    line(day(2, 1), 5, -3, 999, 100);             // an issue: at its cost, not its sale value
    line(day(2, 28), 5, 1, 101);                  // the last day is in
    line(day(3, 1), 5, 50, 5000);                 // the next day is out
    line(day(2, 10), 5, 70, 7000, 0, {}, "02");   // another company
    line(day(2, 3), 7, -2, 500, 80);              // negative stock
    line(day(2, 4), 9, 0.5, 0.4);                 // a residue below 1

    const auto data = run(reports::kardexReport(),
                          {{"EMPRESA", "01"}, {"FECHAI", QDate(2026, 2, 1)}, {"FECHAF", QDate(2026, 2, 28)}});
    // Item 5 opens at 12 worth 1200: the 10 at 1000 plus the back-dated 2 at 210 − 10. Item 6 gets
    // a header from its pre-period stock alone; item 8 never moved and is absent.
    EXPECT_EQ((std::vector<std::string>{"PRODUCTO=5 SALDOINICIAL=12 VALORINICIAL=1200",
                                        "PRODUCTO=6 SALDOINICIAL=4 VALORINICIAL=400",
                                        "PRODUCTO=7 SALDOINICIAL=0 VALORINICIAL=0",
                                        "PRODUCTO=9 SALDOINICIAL=0 VALORINICIAL=0"}),
              bands(*data, report::BandKind::GroupHeader, {"PRODUCTO", "SALDOINICIAL", "VALORINICIAL"}));
    // The issue of 3 is valued at its stored cost, 3 × 100 = 300, leaving 9 at 900, and the +1 at
    // 101 brings the balance to 10 at 1001. The all-zero third row stands for item 6, which has no
    // movement in the period. The March line and company 02's line do not appear.
    EXPECT_EQ(
        (std::vector<std::string>{"CANTIDAD=-3 SALIDA=3 VALORSALIDA=300 SALDO=9 VALORSALDO=900",
                                  "CANTIDAD=1 SALIDA=0 VALORSALIDA=0 SALDO=10 VALORSALDO=1001",
                                  "CANTIDAD=0 SALIDA=0 VALORSALIDA=0 SALDO=0 VALORSALDO=0",
                                  "CANTIDAD=-2 SALIDA=2 VALORSALIDA=160 SALDO=-2 VALORSALDO=-160",
                                  "CANTIDAD=0.5 SALIDA=0 VALORSALIDA=0 SALDO=0.5 VALORSALDO=0.4"}),
        bands(*data, report::BandKind::Detail, {"CANTIDAD", "SALIDA", "VALORSALIDA", "SALDO", "VALORSALDO"}));
    // One footer per item, in item order 5, 6, 7, 9; TSALDO and TVALOR equal that item's last
    // running balance.
    EXPECT_EQ((std::vector<std::string>{
                  "TSALDO=10 TVALOR=1001 TENTRADA=1 TVALORENTRADA=101 TSALIDA=3 TVALORSALIDA=300",
                  "TSALDO=4 TVALOR=400 TENTRADA=0 TVALORENTRADA=0 TSALIDA=0 TVALORSALIDA=0",
                  "TSALDO=-2 TVALOR=-160 TENTRADA=0 TVALORENTRADA=0 TSALIDA=2 TVALORSALIDA=160",
                  "TSALDO=0.5 TVALOR=0.4 TENTRADA=0.5 TVALORENTRADA=0.4 TSALIDA=0 TVALORSALIDA=0"}),
              bands(*data, report::BandKind::GroupFooter,
                    {"TSALDO", "TVALOR", "TENTRADA", "TVALORENTRADA", "TSALIDA", "TVALORSALIDA"}));
    // Opening + entries - issues is the items' closing values, and the balance report's total at the
    // end date for the same items.
    EXPECT_EQ((std::vector<std::string>{"RINICIAL=1600 RENTRADAS=101.4 RSALIDAS=460 RACTUAL=1241.4"}),
              bands(*data, report::BandKind::Summary, {"RINICIAL", "RENTRADAS", "RSALIDAS", "RACTUAL"}));
    // Items 5, 6, 7 and 9 total 1001 + 400 − 160 + 0.4 = 1241.4; the negative and the residue
    // items are both counted.
    const auto balances = run(reports::balancesReport(), {{"EMPRESA", "01"}, {"FECHACORTE", "2026-02-28"}});
    EXPECT_EQ((std::vector<std::string>{"TVALOR=1241.4 TPRODUCTOS=4"}),
              bands(*balances, report::BandKind::Summary, {"TVALOR", "TPRODUCTOS"}));

    // The printed footer: negative stock keeps its sign; a residue below 1 in both prints 0.
    const auto& def = data->definition();
    // Renders the fourth element of the first group's footer for the instance-th footer band.
    const auto footerText = [&](int instance) {
        int seen = 0;
        for (int i = 0; i < int(data->bands().size()); ++i)
            if (data->bands()[size_t(i)].kind == report::BandKind::GroupFooter && seen++ == instance)
                return data->text(def.groups[0].footer.elements[3], i, 1);
        return QString();
    };
    // Footer instance 2 is item 7, whose closing value is −160.
    EXPECT_EQ(QStringLiteral("-160.00"), footerText(2));
    EXPECT_EQ(QStringLiteral(".00"), footerText(3).right(3));
    EXPECT_FALSE(footerText(3).contains(QLatin1String(".40")));
}

TEST_F(InventoryReportsTest, SubItemKardexBreaksOnThePairAndSumsTheItem) {
    // The sixth argument is the sub-item; sub-item 1 of item 5 holds 10 worth 100 before February.
    line(day(1, 5), 5, 10, 100, 0, 1);
    line(day(2, 5), 5, 5, 60, 0, 2);
    line(day(2, 6), 5, -2, 30, 9, 1);
    line(day(2, 7), 5, 3, 30);       // no sub-item: left out
    line(day(2, 8), 6, 4, 40, 0, 1); // another item with the same sub-item code
    const auto data = run(reports::kardexSubItemsReport(),
                          {{"EMPRESA", "01"}, {"FECHAI", QDate(2026, 2, 1)}, {"FECHAF", QDate(2026, 2, 28)}});
    // Group 1 headers break on each item and sub-item pair: (5,1), (5,2), (6,1). Only (5,1) has an
    // opening.
    EXPECT_EQ(
        (std::vector<std::string>{"SUBPRODUCTO=1 SALDOINICIAL=10 VALORINICIAL=100",
                                  "SUBPRODUCTO=2 SALDOINICIAL=0 VALORINICIAL=0",
                                  "SUBPRODUCTO=1 SALDOINICIAL=0 VALORINICIAL=0"}),
        bands(*data, report::BandKind::GroupHeader, {"SUBPRODUCTO", "SALDOINICIAL", "VALORINICIAL"}, 1));
    // Group 0 footers sum each item over its sub-items: item 5 has 10 + 5 − 2 = 13 in stock, with
    // 5 in and 2 out.
    EXPECT_EQ((std::vector<std::string>{"PSALDO=13 PVALOR=130 PENTRADA=5 PSALIDA=2",
                                        "PSALDO=4 PVALOR=40 PENTRADA=4 PSALIDA=0"}),
              bands(*data, report::BandKind::GroupFooter, {"PSALDO", "PVALOR", "PENTRADA", "PSALIDA"}, 0));
    // Three February lines carry a sub-item; the February 7 line without one is not counted.
    EXPECT_EQ(3, data->detailCount());
}

TEST_F(InventoryReportsTest, BalancesValueStockAtCostUpToTheCutOff) {
    line(day(1, 5), 5, 10, 1000);
    line(day(2, 5), 5, -4, 999, 100); // valued 400 at cost
    line(day(2, 6), 6, 3, 30);
    line(day(2, 7), 6, -3, 99, 10); // zero balance: not listed
    line(day(4, 1), 5, 100, 100);   // after the company's cut-off date
    line(day(1, 8), 8, 2, 20);      // group Q
    movements::StockPeriods(s).close(QDate(2026, 1, 31));

    // A VALOR parameter letter and the first detail row expected for it.
    struct Case {
        const char* valor;
        const char* expected;
    };
    // Item 5 has 10 − 4 = 6 left. P values it at cost, 1000 − 400 = 600, with PRECIO 0; C uses
    // PRECIOCOMPRA, 6 × 12.5 = 75; V uses VALORUNIDAD, 6 × 300 = 1800.
    for (const Case& c : {Case{"P", "PRODUCTO=5 CANTIDAD=6 PRECIO=0 VALORTOTAL=600"},
                          Case{"C", "PRODUCTO=5 CANTIDAD=6 PRECIO=12.5 VALORTOTAL=75"},
                          Case{"V", "PRODUCTO=5 CANTIDAD=6 PRECIO=300 VALORTOTAL=1800"}}) {
        const auto data = run(reports::balancesBySubGroupReport(), {{"EMPRESA", "01"}, {"VALOR", c.valor}});
        const auto rows =
            bands(*data, report::BandKind::Detail, {"PRODUCTO", "CANTIDAD", "PRECIO", "VALORTOTAL"});
        // Item 6 nets to zero and is dropped. The quantity of 6 shows that the April entry, past
        // the March 31 cut-off, is left out.
        ASSERT_EQ(2u, rows.size()) << c.valor; // items 5 and 8
        EXPECT_EQ(c.expected, rows[0]) << c.valor;
    }
    // balanceAverage divides value by quantity, gives 0 when either is not positive, and keeps two
    // decimals, so 100 / 3 gives 33.33.
    EXPECT_DOUBLE_EQ(100, reports::balanceAverage(6, 600));
    EXPECT_DOUBLE_EQ(0, reports::balanceAverage(-2, 600));
    EXPECT_DOUBLE_EQ(0, reports::balanceAverage(2, -600));
    EXPECT_DOUBLE_EQ(33.33, reports::balanceAverage(3, 100));

    // The test expects one group footer only, carrying item 5's 600.
    const auto groups = run(reports::balancesByGroupReport(), {{"EMPRESA", "01"}});
    EXPECT_EQ((std::vector<std::string>{"TGRUPO=600"}),
              bands(*groups, report::BandKind::GroupFooter, {"TGRUPO"}));
}

TEST_F(InventoryReportsTest, TheGroupedCopyReadsBackWithItsFigures) {
    line(day(1, 5), 5, 10, 1000);
    line(day(1, 6), 7, 4, 100);
    const auto data = run(reports::balancesBySubGroupReport(), {{"EMPRESA", "01"}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gys.xlsx"));
    {
        sheet::Workbook book;
        report::XlsxExport::fill(*data, book.firstSheet());
        book.saveAs(path);
    }
    sheet::XlsxReader r(path);
    // Cells are addressed as sheet, row, column starting at 1; the title sits in row 1 and the
    // headers in row 2.
    EXPECT_EQ(QVariant(QStringLiteral("SALDO PRODUCTOS")), r.cell(0, 1, 1));
    EXPECT_EQ(QVariant(QStringLiteral("Pormedio")), r.cell(0, 2, 6));
    double total = 0;
    QStringList codes;
    // Rows with a number in column 7 are item rows; heading and total rows are skipped by that
    // type check.
    for (int row = 3; row <= r.rowCount(0); ++row) {
        if (r.cell(0, row, 7).typeId() == QMetaType::Double) {
            total += r.cell(0, row, 7).toDouble();
            codes << r.cell(0, row, 1).toString();
        }
    }
    // Items come out by group, EL before FE. Their values, 100 and 1000, add up to 1100.
    EXPECT_EQ((QStringList{"C-7", "C-5"}), codes); // EL before FE
    EXPECT_DOUBLE_EQ(1100, total);
    // Row 4 is item 7's row: 100 / 4 = 25.
    EXPECT_DOUBLE_EQ(25, r.cell(0, 4, 6).toDouble()); // the average of the first item row
}

TEST_F(InventoryReportsTest, AverageCostStartsFromTheBalanceBeforeThePeriod) {
    line(day(1, 5), 5, 10, 1000);                   // before: 10 at 100
    line(day(2, 1), 6, -1, 50, 77);                 // an issue before any average keeps its cost
    line(day(2, 2), 5, 10, 1190, 0, {}, "01", 190); // entry worth 1000 net, VAT not counted
    line(day(2, 3), 5, -5, 5000, 1);                // issue at the new average
    line(day(2, 4), 6, 2, 300);                     // then item 6 gets an average
    line(day(2, 5), 6, -1, 50, 0);
    // Each line's item, quantity and stored cost, in document order.
    const auto costs = [&] {
        std::vector<std::string> out;
        for (const db::Row& r : s.all("SELECT PRODUCTO, CANTIDAD, COSTO FROM MOVIMIENTODETALLE "
                                      "ORDER BY CONSECUTIVO"))
            out.push_back(QStringLiteral("%1 %2 %3")
                              .arg(r.at(0).toInt())
                              .arg(r.at(1).toDouble())
                              .arg(r.at(2).toDouble())
                              .toStdString());
        return out;
    };
    // Only the five February lines are processed; the January entry keeps its cost of 0.
    const auto r = reports::AverageCost::recompute(s, "01", QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_EQ(5, r.lines);
    // Item 5's entry and issue both carry 100, since the 10 held at 100 plus the 10 worth 1000 net
    // average to 2000 / 20.
    const std::vector<std::string> expected = {"5 10 0",   "6 -1 77", "5 10 100",
                                               "5 -5 100", "6 2 300", "6 -1 300"};
    EXPECT_EQ(expected, costs());
    // With every cost already correct, a second pass rewrites nothing.
    EXPECT_EQ(0, reports::AverageCost::recompute(s, "01", QDate(2026, 2, 1), QDate(2026, 2, 28)).rewritten);
    EXPECT_EQ(expected, costs());
    // An empty result from verify means the period checks find no problem after the recompute.
    EXPECT_TRUE(movements::StockPeriods(s).verify().empty());

    // A cancel, and a line another workstation holds, leave every cost as it was.
    // Item 5's issue is rewritten before item 6's entry meets the other workstation's lock.
    s.execute("UPDATE MOVIMIENTODETALLE SET COSTO = 1 WHERE CONSECUTIVO IN (4, 5)");
    // The state that each failed run below must leave untouched.
    const auto before = costs();
    // A callback returning false stops the run and sets cancelled.
    EXPECT_TRUE(reports::AverageCost::recompute(s, "01", QDate(2026, 2, 1), QDate(2026, 2, 28),
                                                [](const QString&, int, double) { return false; })
                    .cancelled);
    // Item 5's issue still reads 1, so nothing from the cancelled run is kept.
    EXPECT_EQ(before, costs());
    // A second session's open transaction holds item 6's entry line.
    auto other = tdb.attachAnother();
    db::Transaction held(*other);
    other->execute("UPDATE MOVIMIENTODETALLE SET OBSERVACION = 'X' WHERE PRODUCTO = 6 AND CANTIDAD = 2");
    // Meeting that lock makes the recompute throw DbError.
    EXPECT_THROW(reports::AverageCost::recompute(s, "01", QDate(2026, 2, 1), QDate(2026, 2, 28)),
                 db::DbError);
    held.rollback();
    // After the other session rolls back, item 5's issue is still 1, so the partial rewrite did
    // not persist either.
    EXPECT_EQ(before, costs());
}

} // namespace
