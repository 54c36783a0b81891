#pragma once
// The programs of the materials budget: 100 (consumption against the budget), 101 (the initial
// budget) and 213 (purchases against the budget).

#include "budget/ui/BudgetServices.h"
#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace budget {

// `services`: what the budget windows ask of other parts (the budget reports); empty calls say they
// are not installed.
void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      BudgetServices services = {});

} // namespace budget
