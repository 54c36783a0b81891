#pragma once
// The programs of purchasing: requisitions, purchase orders and their follow-up windows.

#include "platform/ui/WindowContext.h"
#include "purchasing/Authorisers.h"

#include <functional>
#include <optional>

#include <functional>

namespace ui {
class ProgramDispatcher;
}

namespace purchasing {

// Who is logged in, asked when a window opens; nullopt before a login.
using CurrentUser = std::function<std::optional<PurchasingUser>()>;

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      CurrentUser currentUser);

// The same with the windows that act as the user logged in (program 52, the orders): currentUserCode
// gives that user's code whenever one of them opens. Registers the programs above too.
void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      std::function<int()> currentUserCode);

} // namespace purchasing
