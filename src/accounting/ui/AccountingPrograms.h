#pragma once
// The accounting subsystem's programs: 601, the daily sales' cost voucher.

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace accounting {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

} // namespace accounting
