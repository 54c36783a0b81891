// The dates a budget report covers, and the record of the last run.

#include "budget/ReportPeriod.h"
#include "budget/ReportRunLog.h"
#include "platform/db/Refusal.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using budget::ReportPeriod;

TEST(ReportPeriod, FixedPeriodsFollowTheMonthsAndFortnights) {
    struct Case {
        int year;
        char kind;
        int number;
        QDate first, last;
    };
    const Case cases[] = {
        {2025, 'M', 1, {2025, 1, 1}, {2025, 1, 31}},     {2025, 'M', 12, {2025, 12, 1}, {2025, 12, 31}},
        {2024, 'M', 2, {2024, 2, 1}, {2024, 2, 29}},     {2025, 'Q', 1, {2025, 1, 1}, {2025, 1, 15}},
        {2025, 'Q', 4, {2025, 2, 16}, {2025, 2, 28}},    {2024, 'Q', 4, {2024, 2, 16}, {2024, 2, 29}},
        {2025, 'Q', 24, {2025, 12, 16}, {2025, 12, 31}},
    };
    for (const Case& c : cases) {
        const ReportPeriod p = ReportPeriod::fixed(c.year, QLatin1Char(c.kind), c.number);
        EXPECT_EQ(c.first, p.first) << c.kind << c.number;
        EXPECT_EQ(c.last, p.last) << c.kind << c.number;
        EXPECT_EQ(QDate(c.year, 1, 1), p.yearStart());
    }
}

TEST(ReportPeriod, KindsAndNumbersOutOfRangeAreRefused) {
    const std::pair<char, int> bad[] = {{'X', 1}, {'M', 0}, {'M', 13}, {'Q', 25}, {'S', 54}, {'S', 0}};
    for (const auto& [kind, number] : bad)
        EXPECT_THROW(ReportPeriod::check(QLatin1Char(kind), number), db::Refusal) << kind << number;
    EXPECT_NO_THROW(ReportPeriod::check(QLatin1Char('S'), 53));
    EXPECT_NO_THROW(ReportPeriod::check(QLatin1Char('Q'), 24));
}

// A weekly period is the company's own calendar row; another company's row, a row beyond the plan or a
// row without dates is refused, never read as empty dates.
TEST(ReportPeriod, WeeklyPeriodsComeFromTheCompanysCalendar) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, FECHAFINAL) VALUES "
              "('01', 2025, 3, '2025-01-12', '2025-01-18')");
    s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, FECHAFINAL) VALUES "
              "('02', 2025, 4, '2025-01-19', '2025-01-25')");
    s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO) VALUES "
              "('01', 2025, 5, '2025-01-26')");
    const ReportPeriod p = ReportPeriod::of(s, "01", 2025, QLatin1Char('S'), 3);
    EXPECT_EQ(QDate(2025, 1, 12), p.first);
    EXPECT_EQ(QDate(2025, 1, 18), p.last);
    EXPECT_EQ(QDate(2025, 1, 1), p.yearStart());
    for (const int n : {4, 5, 53}) {
        try {
            ReportPeriod::of(s, "01", 2025, QLatin1Char('S'), n);
            ADD_FAILURE() << "period " << n << " was not refused";
        } catch (const db::Refusal& r) {
            EXPECT_EQ(QStringLiteral("El periodo %1 no existe en el calendario de 01 2025").arg(n), r.text());
        }
    }
    // Monthly periods need no calendar.
    EXPECT_EQ(QDate(2025, 3, 31), ReportPeriod::of(s, "01", 2025, QLatin1Char('M'), 3).last);
}

// The last run is recorded whether or not the company's row exists, and rewritten by the next run.
TEST(ReportRunLog, RecordsTheLastRunWithOrWithoutARow) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    EXPECT_TRUE(budget::ReportRunLog::record(s, "01", 2025, ReportPeriod::fixed(2025, QLatin1Char('Q'), 4)));
    EXPECT_TRUE(budget::ReportRunLog::record(s, "01", 2025, ReportPeriod::fixed(2025, QLatin1Char('M'), 6)));
    EXPECT_TRUE(budget::ReportRunLog::record(s, "02", 2024, ReportPeriod::fixed(2024, QLatin1Char('M'), 1)));
    const auto row =
        s.first("SELECT ANO, FECHAINICIAL, FECHAFINAL FROM PRODUCTOSPPTOCONTROL WHERE EMPRESA = '01'");
    ASSERT_TRUE(row);
    EXPECT_EQ(2025, (*row)["ANO"].toInt());
    EXPECT_EQ(QDate(2025, 6, 1), (*row)["FECHAINICIAL"].toDate());
    EXPECT_EQ(QDate(2025, 6, 30), (*row)["FECHAFINAL"].toDate());
    EXPECT_EQ(2, s.scalar("SELECT COUNT(*) FROM PRODUCTOSPPTOCONTROL").toInt());
}

// The calendar items whose budget counts in a period and in the year to date, by the company's own
// calendar: a row without month or fortnight counts in none of those, and another company's or year's
// rows never count.
TEST(ReportPeriod, BudgetItemsFollowTheCalendarRows) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    // Company 01, 2025: items 1-6 in fortnights 1-6 and months 1, 1, 2, 2, none, 3; item 53 in December.
    const std::tuple<int, QVariant, QVariant> rows[] = {{1, 1, 1},          {2, 2, 1}, {3, 3, 2},   {4, 4, 2},
                                                        {5, 5, QVariant()}, {6, 6, 3}, {53, 24, 12}};
    for (const auto& [item, fortnight, month] : rows)
        s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, PERIODOQUINCENAL, PERIODOMENSUAL) "
                  "VALUES ('01', 2025, ?, ?, ?)",
                  {item, fortnight, month});
    s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, PERIODOQUINCENAL, PERIODOMENSUAL) "
              "VALUES ('02', 2025, 7, 1, 1)");
    s.execute("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, PERIODOQUINCENAL, PERIODOMENSUAL) "
              "VALUES ('01', 2024, 8, 1, 1)");
    const auto bits = [](std::initializer_list<int> items) {
        qint64 b = 0;
        for (int i : items)
            b |= qint64(1) << (i - 1);
        return b;
    };
    struct Case {
        char kind;
        int number;
        qint64 period, yearToDate;
    };
    const Case cases[] = {
        {'M', 2, bits({3, 4}), bits({1, 2, 3, 4})},       {'M', 3, bits({6}), bits({1, 2, 3, 4, 6})},
        {'Q', 5, bits({5}), bits({1, 2, 3, 4, 5})},       {'S', 4, bits({4}), bits({1, 2, 3, 4})},
        {'M', 12, bits({53}), bits({1, 2, 3, 4, 6, 53})}, {'S', 9, 0, bits({1, 2, 3, 4, 5, 6})},
    };
    for (const Case& c : cases) {
        const auto items = ReportPeriod::budgetItems(s, "01", 2025, QLatin1Char(c.kind), c.number);
        EXPECT_EQ(c.period, items.period) << c.kind << c.number;
        EXPECT_EQ(c.yearToDate, items.yearToDate) << c.kind << c.number;
    }
    EXPECT_THROW(ReportPeriod::budgetItems(s, "01", 2025, QLatin1Char('Q'), 25), db::Refusal);
}

} // namespace
