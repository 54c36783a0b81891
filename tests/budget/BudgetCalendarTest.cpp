// The periods of a budget year for each kind of plan, with the fortnight, month and quarter proposed
// from each start date.

#include "budget/BudgetCalendar.h"

#include <gtest/gtest.h>

namespace {

using budget::BudgetCalendar;
using budget::Period;

QDate d(int y, int m, int day) {
    return QDate(y, m, day);
}

TEST(BudgetCalendar, EachKindOnOrdinaryAndLeapYears) {
    struct Case {
        int year;
        int kind;
        int item;
        QDate start, end;
        int fortnight, month, quarter;
    };
    const Case cases[] = {
        // Fortnights: the first half ends on the 15th, the second on the month's last day.
        {2016, 24, 1, d(2016, 1, 1), d(2016, 1, 15), 1, 1, 1},
        {2016, 24, 2, d(2016, 1, 16), d(2016, 1, 31), 2, 1, 1},
        {2017, 24, 4, d(2017, 2, 16), d(2017, 2, 28), 4, 2, 1},
        {2024, 24, 4, d(2024, 2, 16), d(2024, 2, 29), 4, 2, 1},
        {2017, 24, 24, d(2017, 12, 16), d(2017, 12, 31), 24, 12, 4},
        // Months.
        {2024, 12, 2, d(2024, 2, 1), d(2024, 2, 29), 3, 2, 1},
        {2017, 12, 2, d(2017, 2, 1), d(2017, 2, 28), 3, 2, 1},
        {2016, 12, 12, d(2016, 12, 1), d(2016, 12, 31), 23, 12, 4},
        {2017, 12, 7, d(2017, 7, 1), d(2017, 7, 31), 13, 7, 3},
        // Weeks, Sunday to Saturday: 2016 starts on a Friday, 2017 on a Sunday, 2022 on a Saturday.
        {2016, 52, 1, d(2016, 1, 1), d(2016, 1, 2), 1, 1, 1},
        {2016, 52, 2, d(2016, 1, 3), d(2016, 1, 9), 1, 1, 1},
        {2016, 53, 53, d(2016, 12, 25), d(2016, 12, 31), 24, 12, 4},
        {2017, 52, 1, d(2017, 1, 1), d(2017, 1, 7), 1, 1, 1},
        {2017, 53, 53, d(2017, 12, 31), d(2018, 1, 6), 24, 12, 4},
        {2022, 52, 1, d(2022, 1, 1), d(2022, 1, 1), 1, 1, 1},
        {2024, 53, 14, d(2024, 3, 31), d(2024, 4, 6), 6, 3, 1},
        // Days.
        {2016, 365, 60, d(2016, 2, 29), d(2016, 2, 29), 4, 2, 1},
        {2017, 365, 365, d(2017, 12, 31), d(2017, 12, 31), 24, 12, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " kind " << c.kind << " period " << c.item);
        const auto periods = BudgetCalendar::generate(c.year, c.kind);
        ASSERT_EQ(int(periods.size()), c.kind);
        const Period& p = periods[size_t(c.item - 1)];
        EXPECT_EQ(p.item, c.item);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.end, c.end);
        EXPECT_EQ(p.fortnight, c.fortnight);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.quarter, c.quarter);
    }
}

TEST(BudgetCalendar, PeriodsFollowEachOtherAndWeeksLeaveAGapAfterFiftyTwo) {
    for (int year : {2016, 2017, 2024})
        for (int kind : {12, 24, 52, 53, 365}) {
            SCOPED_TRACE(testing::Message() << year << " kind " << kind);
            const auto periods = BudgetCalendar::generate(year, kind);
            EXPECT_EQ(periods.front().start, d(year, 1, 1));
            for (size_t i = 1; i < periods.size(); ++i)
                EXPECT_EQ(periods[i].start, periods[i - 1].end.addDays(1));
        }
    // With 52 weeks the last days of December fall outside every period.
    const auto weeks2017 = BudgetCalendar::generate(2017, 52);
    EXPECT_EQ(weeks2017.back().end, d(2017, 12, 30));
    const auto weeks2016 = BudgetCalendar::generate(2016, 52);
    EXPECT_EQ(weeks2016.back().end, d(2016, 12, 24));
    EXPECT_EQ(BudgetCalendar::generate(2016, 12).back().end, d(2016, 12, 31));
    EXPECT_EQ(BudgetCalendar::generate(2016, 24).back().end, d(2016, 12, 31));
    EXPECT_TRUE(BudgetCalendar::generate(2016, 13).empty());
}

} // namespace
