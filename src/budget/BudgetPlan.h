#pragma once
// A company's budget plan for a year (PRESUPUESTOPLAN) and its calendar (PRESUPUESTOCONTROL): the
// first plan of a year is fortnightly (24); changing the kind rebuilds the calendar and empties the
// year's budget lines, all in one transaction.

#include "budget/BudgetCalendar.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace budget {

class BudgetPlan {
  public:
    static constexpr int kFirstKind = 24;

    BudgetPlan(db::Session& session, QString empresa, int year);

    // The kind of the company's plan for the year; nullopt when there is none.
    std::optional<int> kind() const;
    // Makes the plan current: a company without a plan for the year gets one of kind 24 with its
    // calendar. Returns true when it was created. Refuses an unknown company or a year out of range.
    bool open();
    // How many budget lines the year holds: what a rebuild would delete.
    int linesOfYear() const;
    // Sets the plan's kind (creating the plan if needed), deletes the year's calendar and lines and
    // generates the calendar again, with the proposed fortnight, month and quarter; one transaction.
    // Returns the number of lines deleted.
    int rebuild(int kind);
    std::vector<Period> calendar() const { return BudgetCalendar::read(session_, empresa_, year_); }
    // Sets a period's fortnight, month and quarter as typed in the grid: nullopt keeps the column, an
    // invalid QVariant clears it. Values out of their range are refused.
    void setPeriodColumns(int item, const std::optional<QVariant>& fortnight,
                          const std::optional<QVariant>& month, const std::optional<QVariant>& quarter);

  private:
    void checkCompanyAndYear() const;
    void writeCalendar(int kind);

    db::Session& session_;
    QString empresa_;
    int year_;
};

} // namespace budget
