#pragma once
// The programs of the master-data subsystem: its maintenance windows and the two searches the menu
// opens as plain browsers.

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace master {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

} // namespace master
