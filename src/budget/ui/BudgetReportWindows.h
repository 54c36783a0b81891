#pragma once
// The "Reportes" list of the initial budget (program 101): a tree of the fourteen valuation reports;
// double-clicking a leaf previews its report for the chosen company and year.

#include "budget/ui/BudgetReportRun.h"
#include "budget/ui/BudgetServices.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>

class QComboBox;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace budget {

class TFrmPresupuestoReportes : public QDialog {
    Q_OBJECT
  public:
    // `empresa` and `year` preset the company and the year (the budget window's); empty and 0 take the
    // first company and this year.
    TFrmPresupuestoReportes(const ui::WindowContext& context, QWidget* parent = nullptr,
                            const QString& empresa = {}, int year = 0,
                            BudgetReportOutput output = budgetOutputDialog());

    // The branches and leaves, each leaf with its report's name.
    struct Leaf {
        const char* caption;
        const char* report;
    };
    struct Branch {
        const char* caption;
        std::vector<Leaf> leaves;
    };
    static const std::vector<Branch>& tree();

    // Previews the leaf's report; branches do nothing.
    void open(QTreeWidgetItem* item);

    // Shown inside the budget window's "Reportes" tab: the company and year come from `shown` when a
    // report starts, and the list's own company, year and close button go.
    void follow(std::function<BudgetYear()> shown);

  private:
    ui::WindowContext context_;
    BudgetReportOutput output_;
    std::function<BudgetYear()> shown_{};
    QWidget* choices_;
    QWidget* close_;
    QComboBox* company_;
    QSpinBox* year_;
    QTreeWidget* tree_;
};

// Opens the "Reportes" list, modal.
void openBudgetReports(const ui::WindowContext& context, QWidget* parent);
// The same for a company and year chosen in the budget window.
void openBudgetReports(const ui::WindowContext& context, QWidget* parent, const QString& empresa, int year);
// The budget window's reports call point: the list inside its "Reportes" tab.
BudgetServices budgetReportServices(const ui::WindowContext& context);

} // namespace budget
