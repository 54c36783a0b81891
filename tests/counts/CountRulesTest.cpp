// Preparing the cards, typing the counts, scanning and the check: what each leaves on the cards and
// the scans, and what each refuses without changing anything.

#include "counts/CountCards.h"
#include "counts/CountCheck.h"
#include "counts/CountEntry.h"
#include "counts/CountFixture.h"
#include "counts/InventoryScans.h"
#include "counts/ScanComparison.h"
#include "platform/db/Refusal.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using counts::CountCards;
using counts::CountEntry;

// Returns the refusal's text, or a marker no refusal uses when none is thrown. Other exceptions
// escape and fail the test.
QString refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return QStringLiteral("(no refusal)");
}

class CountRulesTest : public ::testing::Test, protected test::CountFixture {
  protected:
    CountCards cards{s};
    const QDate day{2025, 6, 30};

    // Counts always go to company 01, and the person defaults to PEDRO.
    void count(int conteo, int producto, const char* cantidad, const char* who = "PEDRO") {
        CountEntry entry(s, QStringLiteral("01"), conteo);
        entry.record(entry.locate(QString::number(producto)), QString::fromUtf8(who),
                     QString::fromUtf8(cantidad));
    }
    // CONTEOS stays empty until a count is typed, which leaves the trailing empty field in the
    // expected rows.
    QStringList cardRows() {
        return rows("SELECT EMPRESA, CONSECUTIVO, PRODUCTO, CODIGO, UNIDAD, SALDO, VALORUNITARIO, CONTEOS "
                    "FROM TARJETASINVENTARIO ORDER BY EMPRESA, CONSECUTIVO");
    }
};

TEST_F(CountRulesTest, CardsAreMadeForEveryItemWithAStockOfItsOwnNumberAndNumberedFromOne) {
    // Passing false refuses to discard counted cards; this first preparation has none.
    const counts::Preparation p = cards.prepare(QStringLiteral("01"), day, false);
    // Item 2 (0) gets no card; item 99 has no row in PRODUCTOS and is reported, not carded as item 100;
    // the closed January counts through its snapshot; company 02 is not touched.
    EXPECT_EQ(3, p.cards);
    EXPECT_EQ(std::vector<int>{99}, p.missingItems);
    // Cards are numbered 1–3 in item order. They carry the item's VALORUNIDAD (1200, 900, 2500),
    // not its average cost.
    EXPECT_EQ((QStringList{"01|1|1|A001|UN|10|1200|", "01|2|3|B001|UN|4|900|", "01|3|4|B002|LT|2.5|2500|"}),
              cardRows());
    EXPECT_EQ(day, cards.preparationDate(QStringLiteral("01")));
    for (int producto : {1, 3, 4})
        EXPECT_EQ(saldo("01", producto), s.scalar("SELECT SALDO FROM TARJETASINVENTARIO WHERE EMPRESA = '01' "
                                                  "AND PRODUCTO = ?",
                                                  {producto})
                                             .toDouble());
}

TEST_F(CountRulesTest, PreparingAgainAsksBeforeDiscardingCountsAndNumbersFromOne) {
    // Company 02 is prepared first, to show that preparing 01 again leaves 02's card in place.
    cards.prepare(QStringLiteral("02"), day, false);
    cards.prepare(QStringLiteral("01"), day, false);
    count(1, 3, "4");
    count(1, 4, "2");
    EXPECT_EQ(2, cards.countedCards(QStringLiteral("01")));
    // The refused preparation keeps both counts.
    EXPECT_EQ(CountCards::kCountedCards.arg(2).arg("01"),
              refusal([&] { cards.prepare(QStringLiteral("01"), day.addDays(1), false); }));
    EXPECT_EQ(2, cards.countedCards(QStringLiteral("01")));

    // A new stock since: the new cards take it, numbered afresh, with no counts.
    header("ES", 3, QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
    line("ES", 3, 1, 5, 1.0);
    // Item 5's new unit gives a fourth card. Company 01's cards are numbered 1–4 again, with no
    // counts.
    EXPECT_EQ(4, cards.prepare(QStringLiteral("01"), day.addDays(1), true).cards);
    EXPECT_EQ((QStringList{"01|1|1|A001|UN|10|1200|", "01|2|3|B001|UN|4|900|", "01|3|4|B002|LT|2.5|2500|",
                           "01|4|5|A005|UN|1|9000|", "02|1|1|A001|UN|7|1200|"}),
              cardRows());
}

TEST_F(CountRulesTest, APreparationThatFailsLeavesTheEarlierCardsWithTheirCounts) {
    cards.prepare(QStringLiteral("01"), day, false);
    count(1, 1, "9");
    const QStringList before = cardRows();
    s.execute("CREATE EXCEPTION NO_CARD 'no card'");
    s.execute("CREATE TRIGGER NO_CARD_4 FOR TARJETASINVENTARIO ACTIVE BEFORE INSERT AS "
              "BEGIN IF (NEW.PRODUCTO = 4) THEN EXCEPTION NO_CARD; END");
    // The trigger fails only item 4's card. Comparing with before shows item 1's count of 9 and
    // the earlier cards survive.
    EXPECT_THROW(cards.prepare(QStringLiteral("01"), day.addDays(1), true), db::DbError);
    EXPECT_EQ(before, cardRows());
}

TEST_F(CountRulesTest, ACountIsTypedByItemAndBadInputChangesNothing) {
    cards.prepare(QStringLiteral("01"), day, false);
    const QStringList before = cardRows();
    CountEntry entry(s, QStringLiteral("01"), 1);
    const counts::LocatedCard card = entry.locate(QStringLiteral("3"));
    // Item 3 sits on card 2, the second card in item order.
    EXPECT_EQ(2, card.consecutivo);
    EXPECT_EQ(QStringLiteral("AGUA"), card.nombre);
    struct Case {
        const char* item;
        const char* quantity;
        QString why;
    };
    // Decimals must use a point, so "7,5" is refused. Blank text counts as no quantity. Every
    // refusal leaves the cards as before.
    for (const Case& c : std::vector<Case>{
             {"2", "1", CountEntry::kInvalidItem},  // zero balance: no card
             {"99", "1", CountEntry::kInvalidItem}, // no item
             {"abc", "1", CountEntry::kInvalidItem},
             {"3", "", CountEntry::kNoQuantity},
             {"3", "  ", CountEntry::kNoQuantity},
             {"3", "7,5", CountEntry::kBadQuantity.arg("7,5")},
             {"3", "siete", CountEntry::kBadQuantity.arg("siete")},
             {"3", "-1", CountEntry::kNegativeQuantity},
         }) {
        SCOPED_TRACE(std::string(c.item) + " / " + c.quantity);
        EXPECT_EQ(c.why, refusal([&] {
                      entry.record(entry.locate(QString::fromUtf8(c.item)), "PEDRO",
                                   QString::fromUtf8(c.quantity));
                  }));
    }
    EXPECT_EQ(before, cardRows());
    entry.record(card, QStringLiteral("PEDRO"), QStringLiteral("7.5"));
    // One accepted count fills RESPONSABLE1 and CANTIDAD1 and sets CONTEOS to 1.
    EXPECT_EQ(QStringList{"PEDRO|7.5|1"},
              rows("SELECT RESPONSABLE1, CANTIDAD1, CONTEOS FROM TARJETASINVENTARIO WHERE PRODUCTO = 3"));
}

TEST_F(CountRulesTest, ARecountWarnsAndReplacesButTheLastCountNeverGoesBack) {
    cards.prepare(QStringLiteral("01"), day, false);
    CountEntry first(s, QStringLiteral("01"), 1);
    CountEntry second(s, QStringLiteral("01"), 2);
    EXPECT_FALSE(first.warning(first.locate("1")));
    count(1, 1, "8", "ANA");
    // The warning names the highest count typed for the card.
    EXPECT_EQ(QStringLiteral("Producto Ya Digitado (conteo 1)"), first.warning(first.locate("1")).value());
    count(1, 1, "9", "ANA");
    // A second count without checking the first; then the first typed again.
    EXPECT_FALSE(second.warning(second.locate("3")));
    count(2, 3, "5", "LUIS");
    // Item 3 already has count 2, so the first entry's warning reports count 2.
    EXPECT_EQ(QStringLiteral("Producto Ya Digitado (conteo 2)"), first.warning(first.locate("3")).value());
    count(1, 3, "6", "ANA");
    count(2, 1, "10", "LUIS");
    // Item 1's first count went from 8 to 9 under the same person. Item 3's count 1, typed after
    // its count 2, replaces CANTIDAD1 but leaves CONTEOS at 2. Item 4 was never counted.
    EXPECT_EQ((QStringList{"1|ANA|9|LUIS|10|2", "3|ANA|6|LUIS|5|2", "4|||||"}),
              rows("SELECT PRODUCTO, RESPONSABLE1, CANTIDAD1, RESPONSABLE2, CANTIDAD2, CONTEOS "
                   "FROM TARJETASINVENTARIO WHERE EMPRESA = '01' ORDER BY CONSECUTIVO"));
}

TEST_F(CountRulesTest, TheCheckTakesTheLastCountMinusTheBalanceToHundredths) {
    cards.prepare(QStringLiteral("01"), day, false);
    header("ES", 3, QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
    line("ES", 3, 1, 5, 1.0);
    // Passing true prepares again so item 5, stocked by ES 3, gets a card.
    cards.prepare(QStringLiteral("01"), day, true);
    count(1, 1, "12");     // surplus 2
    count(2, 1, "7.5");    // the second count is the one: 7.5 against 10
    count(1, 3, "4");      // equal: 0
    count(3, 4, "2.5049"); // to hundredths: 0.0049 is 0
    // item 5 never counted: 0
    std::vector<std::pair<int, int>> seen;
    // check returns the number of cards checked and calls back with each card's item and its
    // CONTEOS, in card order.
    EXPECT_EQ(4, counts::CountCheck(s).check(QStringLiteral("01"), [&](int producto, int conteos) {
        seen.emplace_back(producto, conteos);
    }));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}, {3, 1}, {4, 3}, {5, 0}}), seen);
    // Item 1: the last count, 7.5 − 10 = −2.5. Item 4: 2.5049 − 2.5 = 0.0049, which becomes 0.
    // Uncounted item 5 gets 0.
    EXPECT_EQ(
        (QStringList{"1|-2.5", "3|0", "4|0", "5|0"}),
        rows("SELECT PRODUCTO, AJUSTE FROM TARJETASINVENTARIO WHERE EMPRESA = '01' ORDER BY CONSECUTIVO"));
    // Halves of a hundredth go to the even hundredth.
    EXPECT_EQ(0.12, counts::cardAdjustment(10.125, 10));
    EXPECT_EQ(0.38, counts::cardAdjustment(10.375, 10));
}

TEST_F(CountRulesTest, ScansFindTheItemByBarcodeThenByNumber) {
    counts::InventoryScans scans(s);
    // A lookup records a scan too. 7703, "4" and " 4 " leave the three company 01 rows below, each
    // with the barcode even when found by number.
    EXPECT_EQ(3, scans.scan("01", "7703").producto);
    EXPECT_EQ(4, scans.scan("01", "4").producto);
    EXPECT_EQ(QStringLiteral("JUGO"), scans.scan("01", " 4 ").nombre);
    EXPECT_EQ(counts::InventoryScans::kNoItem, refusal([&] { scans.scan("01", "999999"); }));
    EXPECT_EQ(counts::InventoryScans::kNoItem, refusal([&] { scans.scan("01", "ZZZ"); }));
    // Three units become three TOMAINVENTARIO rows for company 02's item 1.
    EXPECT_EQ(3, scans.record("02", "1", "3").units);
    // Zero, negative, non-numeric, empty and 100001 are all refused with the same message, which
    // names kMostUnits.
    for (const char* bad : {"0", "-2", "dos", "", "100001"})
        EXPECT_EQ(counts::InventoryScans::kBadHowMany.arg(counts::InventoryScans::kMostUnits),
                  refusal([&] { scans.record("02", "1", bad); }));
    EXPECT_EQ(counts::InventoryScans::kNoItem, refusal([&] { scans.record("02", "98", "1"); }));
    // An unknown company is refused with the card preparation's own message.
    EXPECT_EQ(CountCards::kNoCompany.arg("09"), refusal([&] { scans.record("09", "1", "1"); }));
    EXPECT_EQ(
        (QStringList{"01|1|7703|3", "01|1|7704|4", "01|1|7704|4", "02|1|7701|1", "02|1|7701|1",
                     "02|1|7701|1"}),
        rows(
            "SELECT EMPRESA, BODEGA, CODIGOBARRAS, PRODUCTO FROM TOMAINVENTARIO ORDER BY EMPRESA, PRODUCTO"));
}

TEST_F(CountRulesTest, TheScanComparisonCoversOneCompanyAndTheScansSinceItsPreparation) {
    cards.prepare(QStringLiteral("01"), day, false);
    counts::InventoryScans scans(s);
    // Item 5 has no card and no balance, yet its scans appear with a balance of 0.
    scans.record("01", "1", "10"); // as booked: no row
    scans.record("01", "3", "5");  // 4 booked: +1
    scans.record("01", "5", "2");  // never moved: +2
    scans.record("02", "4", "9");  // another company's scans of item 4
    // A scan of an earlier count of company 01.
    s.execute("INSERT INTO TOMAINVENTARIO (EMPRESA, BODEGA, PRODUCTO, FECHA) VALUES ('01', 1, 4, ?)",
              {QDateTime(day.addDays(-1), QTime(23, 59))});
    QStringList got;
    for (const counts::ComparisonRow& r : counts::ScanComparison(s).rows("01"))
        got << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r.inventariado)
                   .arg(r.producto)
                   .arg(r.saldo)
                   .arg(r.inventario)
                   .arg(r.diferencia)
                   .arg(r.nombre);
    // Only items with a difference appear. Item 3 (+1) and item 5 (+2) carry I; item 4, with no
    // scan in range, carries X and −2.5. Item 1, scanned at its balance, and company 02's scans
    // are absent.
    EXPECT_EQ((QStringList{"I|3|4|5|1|AGUA", "X|4|2.5|0|-2.5|JUGO", "I|5|0|2|2|ESCOBA"}), got);
}

} // namespace
