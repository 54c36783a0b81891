/*
 * Builds budget-year periods in memory and reads or searches the stored calendar in
 * PRESUPUESTOCONTROL. generate works only from the year and kind, stamping each period with the
 * fortnight, month and quarter taken from its start date. read and periodContaining query the
 * stored rows for a company and year, so they return whatever the table holds, including
 * fortnight, month and quarter values edited after generation.
 */
#include "budget/BudgetCalendar.h"

#include "platform/db/Session.h"

namespace budget {

bool BudgetCalendar::isKind(int kind) {
    return kind == 12 || kind == 24 || kind == 52 || kind == 53 || kind == 365;
}

int BudgetCalendar::fortnightOf(const QDate& start) {
    // Each month has two fortnights, so the result runs from 1 to 24: 15 March gives 2*2+1 = 5 and
    // 16 March gives 2*2+2 = 6.
    return 2 * (start.month() - 1) + (start.day() <= 15 ? 1 : 2);
}

std::vector<Period> BudgetCalendar::generate(int year, int kind) {
    std::vector<Period> periods;
    // An unknown kind gives an empty list rather than an error.
    if (!isKind(kind)) return periods;
    const QDate first(year, 1, 1);
    for (int k = 1; k <= kind; ++k) {
        Period p;
        p.item = k;
        switch (kind) {
        case 12:
            p.start = QDate(year, k, 1);
            p.end = p.start.addMonths(1).addDays(-1);
            break;
        case 24: {
            // Two periods per month: k = 3 is 1 to 15 February and k = 4 is 16 February to the
            // month's last day.
            const int month = (k + 1) / 2;
            const bool firstHalf = k % 2 == 1;
            p.start = QDate(year, month, firstHalf ? 1 : 16);
            // The second half ends one day before the first of the next month, so it lands on the
            // 28th, 29th, 30th or 31st as the month requires.
            p.end = firstHalf ? QDate(year, month, 15) : QDate(year, month, 1).addMonths(1).addDays(-1);
            break;
        }
        case 52:
        case 53:
            if (k == 1) {
                // Days of the week counted Sunday = 1 to Saturday = 7: the first period ends on the
                // first Saturday, which may be 1 January itself.
                const int dayOfWeek = first.dayOfWeek() % 7 + 1;
                p.start = first;
                p.end = first.addDays(7 - dayOfWeek);
            } else {
                // Every later week starts the day after the previous period ends, so the weeks
                // chain without gaps or overlaps.
                p.start = periods.back().end.addDays(1);
                p.end = p.start.addDays(6);
            }
            break;
        default: // 365
            // Period k is the k-th day of the year, starting and ending on that day.
            p.start = p.end = first.addDays(k - 1);
            break;
        }
        // A week that spans two months or quarters takes the month and quarter of its first day.
        p.fortnight = fortnightOf(p.start);
        p.month = monthOf(p.start);
        p.quarter = quarterOf(p.start);
        periods.push_back(p);
    }
    return periods;
}

std::vector<Period> BudgetCalendar::read(db::Session& session, const QString& empresa, int year) {
    std::vector<Period> periods;
    for (const db::Row& r : session.all(
             QStringLiteral("SELECT ITEM, FECHAINICIO, FECHAFINAL, PERIODOQUINCENAL, PERIODOMENSUAL, "
                            "TRIMESTRE, INCREMENTO FROM PRESUPUESTOCONTROL WHERE EMPRESA = ? AND ANO = ? "
                            "ORDER BY ITEM"),
             {empresa, year}))
        periods.push_back({r.integer(QStringLiteral("ITEM")), r[QStringLiteral("FECHAINICIO")].toDate(),
                           r[QStringLiteral("FECHAFINAL")].toDate(),
                           r.integer(QStringLiteral("PERIODOQUINCENAL")),
                           r.integer(QStringLiteral("PERIODOMENSUAL")),
                           r.integer(QStringLiteral("TRIMESTRE")), r[QStringLiteral("INCREMENTO")]});
    return periods;
}

// The bounds compare by day: a period counts when it starts before the next midnight and ends at
// or after the day's midnight. MIN picks the lowest period if stored periods overlap. When no
// period matches, MIN gives NULL, which becomes 0.
int BudgetCalendar::periodContaining(db::Session& session, const QString& empresa, const QDate& date) {
    if (!date.isValid()) return 0;
    // By day: a period's last day counts whole, whatever time its end carries.
    return session
        .scalar(QStringLiteral("SELECT MIN(ITEM) FROM PRESUPUESTOCONTROL WHERE EMPRESA = ? AND ANO = ? "
                               "AND FECHAINICIO < ? AND FECHAFINAL >= ?"),
                {empresa, date.year(), date.addDays(1).startOfDay(), date.startOfDay()})
        .toInt();
}

} // namespace budget
