#pragma once
// What program 101 asks of other parts of the program, handed in by the composition root: the budget
// reports of the "Reportes" tab. A call left empty says the option is not installed yet.

#include <QString>
#include <functional>

class QWidget;

namespace budget {

// The company and year the budget window shows.
struct BudgetYear {
    QString empresa{};
    int ano = 0;
};

struct BudgetServices {
    // Fills the "Reportes" tab (`page`) with the budget reports; each report reads `shown` when it
    // starts, so it prints the company and year the window shows at that moment. Empty: choosing the
    // tab says "Esta opción todavía no está instalada".
    std::function<void(QWidget* page, std::function<BudgetYear()> shown)> reports{};
};

} // namespace budget
