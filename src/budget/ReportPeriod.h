#pragma once
// The dates a budget report covers: the period chosen by kind (M monthly, Q fortnightly, S a period of
// the company's own calendar) and number, and the year to date up to its last day.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace budget {

struct ReportPeriod {
    QChar kind = QLatin1Char('M');
    int number = 1;
    QDate first{}; // the period's first day
    QDate last{};  // the period's last day, counted whole

    // 1 January of the period's budget year: the year to date runs from it to `last`.
    QDate yearStart() const { return yearStart_; }

    // How many periods a kind offers: 12, 24 or 53; 0 for any other kind.
    static int periodsOf(QChar kind);
    // Checks the kind and number, refusing (db::Refusal) a kind other than M, Q, S or a number outside
    // its range.
    static void check(QChar kind, int number);
    // The period of the company's year. Monthly and fortnightly periods are fixed dates; a weekly
    // period takes its dates from the company's calendar row (company, year, number), refused with
    // kMissing when the row or either date is missing.
    static ReportPeriod of(db::Session& session, const QString& empresa, int year, QChar kind, int number);
    // The monthly and fortnightly periods, which need no calendar.
    static ReportPeriod fixed(int year, QChar kind, int number);

    // The calendar periods (ITEM k, bit k - 1) whose budget counts in period n of a kind and in the year
    // up to it: the company's calendar rows whose month (M), fortnight (Q) or number (S) is n, and is
    // at most n. A row without month or fortnight counts in no such period. Bound as two numbers, they
    // let a report sum the budget by its lines alone, without reading the calendar once per line.
    struct BudgetItems {
        qint64 period = 0;
        qint64 yearToDate = 0;
    };
    static BudgetItems budgetItems(db::Session& session, const QString& empresa, int year, QChar kind,
                                   int number);

    // "El periodo N no existe en el calendario de E A".
    static QString missingText(int number, const QString& empresa, int year);

  private:
    QDate yearStart_{};
};

} // namespace budget
