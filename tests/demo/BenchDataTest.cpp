/*
 * Tests the benchmark history generator on small option sets. The tests check that it writes
 * exactly the requested number of lines in documents that pass every DocumentChecks rule. They
 * also check that the history spreads over companies, warehouses and the last years, that progress
 * reports rise to the total, and that it runs again on existing data without disturbing it. Two
 * databases given the same seed get identical lines. Unusable options are refused before anything
 * is written, and the raw insert rate probe leaves no extra table behind.
 */
#include "demo/BenchData.h"
#include "DocumentChecks.h"
#include "demo/DemoData.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A fixed small shape with seed 7, so every test using it gets the same repeatable history.
demo::BenchOptions small(qint64 lines) {
    demo::BenchOptions o;
    o.lines = lines;
    o.items = 200;
    o.warehouses = 3;
    o.companies = 2;
    o.years = 2;
    o.linesPerDocument = 10;
    o.seed = 7;
    return o;
}

void expectSoundDocuments(db::Session& s) {
    // gtest builds the streamed message only on failure, so each check runs a second time only
    // when it has faults to print.
    EXPECT_TRUE(test::documentTotalFaults(s).isEmpty()) << test::faultLines(test::documentTotalFaults(s));
    EXPECT_TRUE(test::documentLineFaults(s).isEmpty()) << test::faultLines(test::documentLineFaults(s));
    EXPECT_TRUE(test::negativeBalanceFaults(s).isEmpty()) << test::faultLines(test::negativeBalanceFaults(s));
    EXPECT_TRUE(test::entryTotalFaults(s).isEmpty()) << test::faultLines(test::entryTotalFaults(s));
}

class BenchDataTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    int count(const char* sql) { return s.scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(BenchDataTest, WritesExactlyTheLinesAskedForInSoundDocuments) {
    std::vector<std::pair<qint64, qint64>> reports;
    const auto result = demo::BenchData::generate(
        s, small(5000), [&](qint64 done, qint64 total) { reports.emplace_back(done, total); });

    EXPECT_EQ(5000, result.lines);
    EXPECT_EQ(5000, count("SELECT COUNT(*) FROM MOVIMIENTODETALLE"));
    EXPECT_EQ(result.documents, count("SELECT COUNT(*) FROM MOVIMIENTO"));
    EXPECT_EQ(200, result.itemsCreated);
    EXPECT_EQ(result.itemsCreated, count("SELECT COUNT(*) FROM PRODUCTOS"));
    // Only a lower bound is asserted for third parties; the exact number created is not fixed by
    // these options.
    EXPECT_GE(result.thirdPartiesCreated, 100);
    expectSoundDocuments(s);

    // The history spreads over the companies, warehouses and years, with entries and issues.
    EXPECT_EQ(2, count("SELECT COUNT(DISTINCT EMPRESA) FROM MOVIMIENTO"));
    EXPECT_EQ(3, count("SELECT COUNT(DISTINCT BODEGA) FROM MOVIMIENTODETALLE"));
    // Negative quantities are issues, so their presence shows the history is not made of entries
    // alone.
    EXPECT_GT(count("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CANTIDAD < 0"), 0);
    const QDate today = QDate::currentDate();
    const QDate from = s.scalar("SELECT MIN(FECHA) FROM MOVIMIENTO").toDate();
    const QDate to = s.scalar("SELECT MAX(FECHA) FROM MOVIMIENTO").toDate();
    // With years = 2 the first document falls within the first 30 days of the window that starts
    // two years back, and the last one within the final 30 days up to today.
    EXPECT_GT(from, today.addYears(-2));
    EXPECT_LT(from, today.addYears(-2).addDays(30));
    EXPECT_LE(to, today);
    EXPECT_GT(to, today.addDays(-30));

    // The final report must be (5000, 5000), and the done counts must rise strictly from one
    // report to the next.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(std::make_pair(qint64(5000), qint64(5000)), reports.back());
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_LT(reports[i - 1].first, reports[i].first);
}

// A second run numbers its documents after the first, and a run on the demonstration data uses its
// companies, warehouses, items and document types; neither disturbs what was there.
TEST_F(BenchDataTest, RunsAgainOnTopOfExistingData) {
    demo::DemoData::load(s);
    const int demoLines = count("SELECT COUNT(*) FROM MOVIMIENTODETALLE");
    const int demoItems = count("SELECT COUNT(*) FROM PRODUCTOS");
    const auto first = demo::BenchData::generate(s, small(3000));
    const auto second = demo::BenchData::generate(s, small(3000));
    // The demonstration data already has more than the 200 requested items, so none are created.
    EXPECT_EQ(0, first.itemsCreated) << "the demonstration has more than 200 items";
    // The second run reuses the third parties the first one made.
    EXPECT_EQ(0, second.thirdPartiesCreated);
    EXPECT_EQ(demoItems, count("SELECT COUNT(*) FROM PRODUCTOS"));
    // Two runs of 3000 lines add exactly 6000 lines on top of the demonstration lines.
    EXPECT_EQ(demoLines + 6000, count("SELECT COUNT(*) FROM MOVIMIENTODETALLE"));
    expectSoundDocuments(s);
}

TEST_F(BenchDataTest, TheSameSeedGivesTheSameHistory) {
    test::TestDatabase other;
    demo::BenchData::generate(s, small(2000));
    demo::BenchData::generate(other.session(), small(2000));
    const QString lines =
        QStringLiteral("SELECT EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL, "
                       "BODEGA FROM MOVIMIENTODETALLE ORDER BY EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA");
    const auto a = s.all(lines);
    const auto b = other.session().all(lines);
    ASSERT_EQ(a.size(), b.size());
    // Lines are compared value by value in key order, so any difference in quantities, totals or
    // warehouses between the two seeded runs fails.
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i].values(), b[i].values()) << "line " << i;
}

TEST_F(BenchDataTest, RefusesUnusableOptions) {
    // Starts from small(10) and applies a single change, so each bad entry breaks exactly one
    // option.
    const auto with = [](auto change) {
        demo::BenchOptions o = small(10);
        change(o);
        return o;
    };
    const demo::BenchOptions bad[] = {
        with([](auto& o) { o.lines = -1; }),     with([](auto& o) { o.items = 0; }),
        with([](auto& o) { o.items = 100000; }), with([](auto& o) { o.warehouses = 0; }),
        with([](auto& o) { o.companies = 0; }),  with([](auto& o) { o.companies = 100; }),
        with([](auto& o) { o.years = 0; }),      with([](auto& o) { o.linesPerDocument = 0; }),
    };
    for (const auto& o : bad)
        EXPECT_THROW(demo::BenchData::generate(s, o), std::invalid_argument);
    // None of the refused runs may leave an item behind.
    EXPECT_EQ(0, count("SELECT COUNT(*) FROM PRODUCTOS"));
}

TEST_F(BenchDataTest, RawInsertRateLeavesNoScratchTable) {
    // RDB$RELATIONS is the engine's catalogue of tables, so equal counts before and after show the
    // scratch table was dropped.
    const int tables = count("SELECT COUNT(*) FROM RDB$RELATIONS");
    EXPECT_GT(demo::BenchData::rawInsertRate(s, 3000), 0);
    EXPECT_EQ(tables, count("SELECT COUNT(*) FROM RDB$RELATIONS"));
    EXPECT_THROW(demo::BenchData::rawInsertRate(s, 0), std::invalid_argument);
}

} // namespace
