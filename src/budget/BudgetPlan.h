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

// A company the plan may be made for.
struct Company {
    QString empresa{};
    QString nombre{};
};

class BudgetPlan {
  public:
    static constexpr int kFirstKind = 24;
    // Asked before a change of kind deletes the year's lines: year, company, number of lines.
    static constexpr const char* kRebuildQuestion =
        "El presupuesto %1 de la empresa %2 tiene %3 lineas que se borrarán al cambiar el tipo. "
        "¿Desea continuar?";

    // The companies, by code.
    static std::vector<Company> companies(db::Session& session);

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
    // Sets a period's free figure (INCREMENTO); an invalid QVariant clears it.
    void setPeriodIncrement(int item, const QVariant& value);

  private:
    void checkCompanyAndYear() const;
    void writeCalendar(int kind);

    db::Session& session_;
    QString empresa_;
    int year_;
};

} // namespace budget
