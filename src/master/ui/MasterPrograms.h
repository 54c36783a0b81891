#pragma once
// The programs of the master-data subsystem: its maintenance windows and the two searches the menu
// opens as plain browsers.

#include "master/References.h"
#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace master {

// `references`: what each subsystem's tables say about master rows, asked before a delete.
void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      const ReferenceRegistry& references);

} // namespace master
