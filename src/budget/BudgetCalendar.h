#pragma once
// The periods of a budget year: generated from the plan's kind (12, 24, 52, 53 or 365 periods), with
// the fortnight, month and quarter proposed from each start date, and the period a date falls in.

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Session;
}

namespace budget {

struct Period {
    int item = 0;
    QDate start{};
    QDate end{};
    int fortnight = 0; // 0: not set
    int month = 0;
    int quarter = 0;
    QVariant increment{}; // the free figure of the calendar grid; invalid when empty
};

class BudgetCalendar {
  public:
    // The kinds a plan may have; the window offers all but 365.
    static bool isKind(int kind);
    // Periods 1 to kind of the year, with their proposals. Weekly periods run Sunday to Saturday, the
    // first ending on the first Saturday of the year; with 53 the last may end in the next year.
    static std::vector<Period> generate(int year, int kind);
    // What a period starting on that day is proposed to belong to.
    static int fortnightOf(const QDate& start);
    static int monthOf(const QDate& start) { return start.month(); }
    static int quarterOf(const QDate& start) { return (start.month() - 1) / 3 + 1; }

    // The stored calendar of a company's year, in period order.
    static std::vector<Period> read(db::Session& session, const QString& empresa, int year);
    // The period of the company's calendar for the date's year whose first and last day enclose it,
    // compared by day; 0 when there is none.
    static int periodContaining(db::Session& session, const QString& empresa, const QDate& date);
};

} // namespace budget
