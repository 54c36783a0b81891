/*
 * Registers program 12 as a modal window whose factory builds a TFrmConsola over context.inventory
 * for the given parent.
 */
#include "console/ui/ConsolePrograms.h"

#include "console/ui/TFrmConsola.h"
#include "platform/ui/ProgramDispatcher.h"

namespace console {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context) {
    d.add(12,
          ui::modalWindow([context](QWidget* parent) { return new TFrmConsola(context.inventory, parent); }));
}

} // namespace console
