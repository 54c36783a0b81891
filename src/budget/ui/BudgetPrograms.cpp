#include "budget/ui/BudgetPrograms.h"

#include "platform/ui/ProgramDispatcher.h"

namespace budget {

void registerPrograms(ui::ProgramDispatcher& /*d*/, const ui::WindowContext& /*context*/) {}

} // namespace budget
