#pragma once
// The data console's program: 12, "Consola de Datos".

#include "platform/ui/WindowContext.h"

namespace ui {
class ProgramDispatcher;
}

namespace console {

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context);

} // namespace console
