#pragma once
// The programs of the materials budget: 101 (the initial budget).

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
