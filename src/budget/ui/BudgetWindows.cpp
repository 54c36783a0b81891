/*
 * Opens the purchases-against-budget window modally on the stack; the call returns once it is
 * closed.
 */
#include "budget/ui/BudgetWindows.h"

#include "budget/ui/TFrmInformesPptovsCompras.h"

namespace budget {

void openPurchasesAgainstBudget(const ui::WindowContext& context, QWidget* parent) {
    TFrmInformesPptovsCompras window(context, parent);
    window.exec();
}

} // namespace budget
