#pragma once
// The programs of purchasing: requisitions, purchase orders and their follow-up windows.

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace purchasing {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

} // namespace purchasing
