#include "purchasing/ui/PurchasingPrograms.h"

#include "platform/ui/ProgramDispatcher.h"

namespace purchasing {

void registerPrograms(ui::ProgramDispatcher& /*d*/, const ui::WindowContext& /*context*/) {}

} // namespace purchasing
