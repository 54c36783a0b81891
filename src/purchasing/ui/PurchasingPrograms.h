#pragma once
// The programs of purchasing: requisitions, purchase orders and their follow-up windows.

#include "platform/ui/WindowContext.h"
#include "purchasing/Authorisers.h"

#include <functional>
#include <optional>

namespace ui {
class ProgramDispatcher;
}

namespace purchasing {

// Who is logged in, asked when a window opens (programs 51 and 52 act as that user); nullopt before
// a login.
using CurrentUser = std::function<std::optional<PurchasingUser>()>;

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      CurrentUser currentUser);

} // namespace purchasing
