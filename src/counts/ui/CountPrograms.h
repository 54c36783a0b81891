#pragma once
// The programs of the physical count: 300 (cards), 301 to 303 (the counts), 304 (adjustment) and the
// hub 403.

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace counts {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

} // namespace counts
