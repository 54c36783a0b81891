#pragma once
// The programs of the materials budget.

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace budget {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

} // namespace budget
