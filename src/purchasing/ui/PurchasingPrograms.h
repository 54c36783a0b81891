#pragma once
// The programs of purchasing: requisitions, purchase orders and their follow-up windows.

#include "platform/ui/WindowContext.h"

#include <functional>

namespace ui {
class ProgramDispatcher;
}

namespace purchasing {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

// The same with the windows that act as the user logged in (program 52, the orders): currentUserCode
// gives that user's code whenever one of them opens. Registers the programs above too.
void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      std::function<int()> currentUserCode);

} // namespace purchasing
