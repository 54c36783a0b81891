#pragma once
// The programs of the inventory reports: 200 (kardex), 205 (balances) and 206 (balance by group).

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace reports {

class InventoryReportServices;

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      InventoryReportServices& services);

} // namespace reports
