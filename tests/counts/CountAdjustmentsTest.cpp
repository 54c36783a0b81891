// The two adjustment documents of a count: from the checked cards or from the scans, both written or
// neither, signed and placed as stock needs, never twice for one preparation, for one company only.

#include "counts/CountAdjustments.h"
#include "counts/CountCards.h"
#include "counts/CountCheck.h"
#include "counts/CountEntry.h"
#include "counts/CountFixture.h"
#include "counts/InventoryScans.h"
#include "platform/db/Refusal.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using counts::CountAdjustments;

// Returns the refusal's text, or a marker that never matches a refusal when the work finishes
// without one. Exceptions of other types are not caught, so they fail the test.
QString refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return QStringLiteral("(no refusal)");
}

// CountFixture is a base class, so its database and s are ready before adjustments and request are
// built. The request asks for company 01, surplus type ES, shortage type SA, warehouse 2, cost
// centre CC1 and the date 2025-07-01. documents() and lines() filter on that date to find only
// what the run wrote.
class CountAdjustmentsTest : public ::testing::Test, protected test::CountFixture {
  protected:
    CountAdjustments adjustments{s};
    counts::AdjustmentRequest request{"01", "ES", "SA", 2, "CC1", QDate(2025, 7, 1)};

    // Passing true lets the preparation replace cards that already carry counts; CountRulesTest
    // shows false being refused in that case.
    void prepare(const char* empresa = "01") {
        counts::CountCards(s).prepare(QString::fromLatin1(empresa), QDate(2025, 6, 30), true);
    }
    void count(int conteo, int producto, const char* cantidad) {
        counts::CountEntry entry(s, QStringLiteral("01"), conteo);
        entry.record(entry.locate(QString::number(producto)), "ANA", QString::fromUtf8(cantidad));
    }
    // Each header row ends with the number of detail lines stored under it, so the test compares
    // that stored count with the one the result reports.
    QStringList documents() {
        return rows("SELECT M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO, M.BODEGA, M.STATUS, M.SUBTOTAL, M.NETO, "
                    "(SELECT COUNT(*) FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = M.EMPRESA AND "
                    "D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO) "
                    "FROM MOVIMIENTO M WHERE M.FECHA = '2025-07-01' ORDER BY 1, 2, 3");
    }
    QStringList lines() {
        return rows("SELECT DOCUMENTO, LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, COSTO, BODEGA, "
                    "CENTROCOSTOS, UNIDADMOVIMIENTO, UNIDADCOMPRA FROM MOVIMIENTODETALLE D "
                    "WHERE EXISTS (SELECT 1 FROM MOVIMIENTO M WHERE M.EMPRESA = D.EMPRESA AND "
                    "M.DOCUMENTO = D.DOCUMENTO AND M.CONSECUTIVO = D.CONSECUTIVO AND M.FECHA = '2025-07-01') "
                    "ORDER BY DOCUMENTO, LINEA");
    }
};

TEST_F(CountAdjustmentsTest, TheCardsBecomeASurplusAndAShortageDocumentAndStockEqualsTheCounts) {
    // Adds ES 3 with one unit of item 5. That makes ES 4 the next surplus number and gives item 5
    // a card with a balance of 1. SA 1 already exists, so the shortages go to SA 2.
    header("ES", 3, QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
    line("ES", 3, 1, 5, 1.0);
    prepare();
    count(1, 1, "12");   // +2
    count(1, 3, "4");    // 0: no line
    count(1, 4, "2");    // 2.5 booked: -0.5
    count(1, 5, "0");    // -1
    count(2, 4, "1.25"); // the second count: -1.25
    // byCards needs the differences checked first; the unchecked case in the argument test below
    // is refused with kNotChecked.
    counts::CountCheck(s).check("01");
    const counts::AdjustmentResult r = adjustments.byCards(request);
    EXPECT_EQ(QStringLiteral("ES"), r.sobrantes.documento);
    EXPECT_EQ(3 + 1, r.sobrantes.consecutivo);
    EXPECT_EQ(1, r.sobrantes.lines);
    EXPECT_EQ(QStringLiteral("SA"), r.faltantes.documento);
    EXPECT_EQ(2, r.faltantes.consecutivo);
    EXPECT_EQ(2, r.faltantes.lines);
    // Valued at the average cost; the shortages carry the removing sign; every line the chosen
    // warehouse and cost centre; in code order.
    EXPECT_EQ((QStringList{"01|ES|4|2|G|1600|1600|1", "01|SA|2|2|G|5250|5250|2"}), documents());
    // Item 1: +2 × 800 = 1600. Item 5: −1 × 4000. Item 4: the second count gives 1.25 − 2.5 =
    // −1.25, × 1000 = 1250. The SA total is 4000 + 1250 = 5250. PRECIOUNIDAD and COSTO carry the
    // item's average cost, and the units come from the item.
    EXPECT_EQ((QStringList{"ES|1|1|2|800|1600|800|2|CC1|UN|UN", "SA|1|5|-1|4000|4000|4000|2|CC1|UN|UN",
                           "SA|2|4|-1.25|1000|1250|1000|2|CC1|LT|LT"}),
              lines());
    EXPECT_EQ(12, saldo("01", 1));
    EXPECT_EQ(4, saldo("01", 3));
    EXPECT_EQ(1.25, saldo("01", 4));
    EXPECT_EQ(0, saldo("01", 5));
    EXPECT_EQ(7, saldo("02", 1));
    // Four cards are stamped, items 1, 3, 4 and 5, including item 3 whose zero difference wrote no
    // line.
    EXPECT_EQ(
        4,
        s.scalar("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE EMPRESA = '01' AND FECHAAJUSTE IS NOT NULL")
            .toInt());
}

TEST_F(CountAdjustmentsTest, ACountIsAdjustedOnceUntilItsCardsArePreparedAgain) {
    prepare();
    count(1, 1, "11");
    counts::CountCheck(s).check("01");
    adjustments.byCards(request);
    const QStringList once = documents();
    // The same "already adjusted" text comes back from byCards, byScans and the check. A new count
    // entry is refused with kAdjusted.
    const QString again = refusal([&] { adjustments.byCards(request); });
    EXPECT_TRUE(again.startsWith(QStringLiteral("Las tarjetas de la empresa 01 ya fueron ajustadas el ")))
        << again.toStdString();
    EXPECT_EQ(again, refusal([&] { adjustments.byScans(request); }));
    EXPECT_EQ(again, refusal([&] { counts::CountCheck(s).check("01"); }));
    EXPECT_EQ(counts::CountEntry::kAdjusted.arg(1), refusal([&] {
                  counts::CountEntry entry(s, "01", 2);
                  entry.record(entry.locate("1"), "ANA", "12");
              }));
    // The refused calls wrote nothing: the documents and item 1's balance of 11 are as the first
    // run left them.
    EXPECT_EQ(once, documents());
    EXPECT_EQ(11, saldo("01", 1));

    // Prepared again, the count starts over and may be adjusted.
    prepare();
    count(1, 1, "10");
    counts::CountCheck(s).check("01");
    // The new cards take the balance of 11, so counting 10 gives one −1 shortage line.
    EXPECT_EQ(1, adjustments.byCards(request).faltantes.lines);
    EXPECT_EQ(10, saldo("01", 1));
}

TEST_F(CountAdjustmentsTest, ALineThatCannotBeWrittenLeavesNothing) {
    prepare();
    count(1, 1, "12");
    count(1, 4, "2");
    counts::CountCheck(s).check("01");
    s.execute("CREATE EXCEPTION NO_LINE 'item 4 locked'");
    // The trigger fails only the insert of item 4. The item 1 surplus line and the headers may
    // already have been written by then, yet the test expects no document, no stamped card and
    // item 1 still at 10.
    s.execute("CREATE TRIGGER NO_LINE_4 FOR MOVIMIENTODETALLE ACTIVE BEFORE INSERT AS "
              "BEGIN IF (NEW.PRODUCTO = 4) THEN EXCEPTION NO_LINE; END");
    const QString why = refusal([&] { adjustments.byCards(request); });
    // The refusal names the document, the line and the item, and carries the engine's exception
    // text.
    EXPECT_TRUE(why.startsWith(QStringLiteral("Documento SA, línea 1 (producto 4): "))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("item 4 locked"))) << why.toStdString();
    EXPECT_EQ(QStringList{}, documents());
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE FECHAAJUSTE IS NOT NULL").toInt());
    EXPECT_EQ(10, saldo("01", 1));
}

TEST_F(CountAdjustmentsTest, WhatTheRunIsGivenIsCheckedBeforeAnythingIsWritten) {
    prepare();
    count(1, 1, "12");
    struct Case {
        counts::AdjustmentRequest request;
        QString why;
    };
    // The argument is the number of counted cards still unchecked. Here only item 1 has been
    // counted.
    const QString notChecked = CountAdjustments::kNotChecked.arg(1);
    // Each request differs from the valid one in a single field, except the seventh, which is
    // valid but meets unchecked cards. SA is refused as the surplus type and XN as the shortage
    // type. Company 02 has no prepared cards.
    for (const Case& c : std::vector<Case>{
             {{"09", "ES", "SA", 2, "CC1"}, counts::CountCards::kNoCompany.arg("09")},
             {{"01", "SA", "SA", 2, "CC1"}, CountAdjustments::kSurplusMustAdd.arg("SA")},
             {{"01", "ES", "XN", 2, "CC1"}, CountAdjustments::kShortageMustRemove.arg("XN")},
             {{"01", "ES", "QQ", 2, "CC1"}, CountAdjustments::kNoType.arg("QQ")},
             {{"01", "ES", "SA", 7, "CC1"}, CountAdjustments::kNoWarehouse.arg(7)},
             {{"01", "ES", "SA", 2, "CC9"}, CountAdjustments::kNoCostCentre.arg("CC9")},
             {{"01", "ES", "SA", 2, "CC1"}, notChecked},
             {{"02", "ES", "SA", 2, "CC1"}, CountAdjustments::kNoCards.arg("02")},
         }) {
        EXPECT_EQ(c.why, refusal([&] { adjustments.byCards(c.request); }));
    }
    // No scans were recorded, so adjusting by scans is refused as well.
    EXPECT_EQ(CountAdjustments::kNoScans.arg("01"), refusal([&] { adjustments.byScans(request); }));
    EXPECT_EQ(QStringList{}, documents());
}

TEST_F(CountAdjustmentsTest, NothingToAdjustStillMakesBothHeaders) {
    prepare();
    count(1, 1, "10");
    counts::CountCheck(s).check("01");
    const counts::AdjustmentResult r = adjustments.byCards(request);
    EXPECT_EQ(0, r.sobrantes.lines);
    EXPECT_EQ(0, r.faltantes.lines);
    // Counting 10 against a balance of 10 leaves both documents without lines and with zero
    // totals. No ES 3 was added in this test, so the surplus number is ES 3.
    EXPECT_EQ((QStringList{"01|ES|3|2|G|0|0|0", "01|SA|2|2|G|0|0|0"}), documents());
}

TEST_F(CountAdjustmentsTest, TheScansAdjustTheirOwnCompanyToWhatWasScanned) {
    prepare();
    counts::InventoryScans scans(s);
    scans.record("01", "1", "10");
    scans.record("01", "3", "6");
    scans.record("01", "5", "1");
    scans.record("02", "4", "9");
    const counts::AdjustmentResult r = adjustments.byScans(request);
    EXPECT_EQ(2, r.sobrantes.lines); // items 3 and 5
    EXPECT_EQ(1, r.faltantes.lines); // item 4, never scanned
    // Item 3: 6 − 4 = +2 at 500.5 = 1001. Item 5 never moved: +1 at 4000. Item 4 was not scanned
    // in 01, so it is −2.5 at 1000 = 2500. Item 1, scanned at its balance of 10, gets no line, and
    // company 02's scan of item 4 plays no part here.
    EXPECT_EQ((QStringList{"ES|1|3|2|500.5|1001|500.5|2|CC1|UN|UN", "ES|2|5|1|4000|4000|4000|2|CC1|UN|UN",
                           "SA|1|4|-2.5|1000|2500|1000|2|CC1|LT|LT"}),
              lines());
    for (const auto& [producto, scanned] :
         std::vector<std::pair<int, double>>{{1, 10}, {3, 6}, {4, 0}, {5, 1}})
        EXPECT_EQ(scanned, saldo("01", producto)) << producto;
    EXPECT_EQ(7, saldo("02", 1));
    // AJUSTESTOMA keeps one row per adjusted company naming its two documents. That row is
    // presumably what the repeated run below is refused against.
    EXPECT_EQ(QStringList{"01|ES|3|SA|2"}, rows("SELECT EMPRESA, DOCUMENTOSOBRANTES, CONSECUTIVOSOBRANTES, "
                                                "DOCUMENTOFALTANTES, CONSECUTIVOFALTANTES FROM AJUSTESTOMA"));
    EXPECT_TRUE(
        refusal([&] { adjustments.byScans(request); }).startsWith("Las tarjetas de la empresa 01 ya"));
    // Company 02 is counted apart.
    counts::AdjustmentRequest other = request;
    other.empresa = "02";
    // Company 02 has no prepared cards, yet its scans adjust it. Item 4 goes from 0 to the 9
    // scanned, and item 1, holding 7 but never scanned, drops to 0. Company 01's item 5 keeps its
    // adjusted 1.
    const counts::AdjustmentResult r2 = adjustments.byScans(other);
    EXPECT_EQ(1, r2.sobrantes.lines);
    EXPECT_EQ(1, r2.faltantes.lines);
    EXPECT_EQ(9, saldo("02", 4));
    EXPECT_EQ(0, saldo("02", 1));
    EXPECT_EQ(1, saldo("01", 5));
}

} // namespace
