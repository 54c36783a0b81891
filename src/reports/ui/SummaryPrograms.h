#pragma once
// The programs of the movement summaries: 207-210, 212 and 214, and the report hub 402, which opens
// the report windows through the dispatcher it is registered in.

#include "platform/ui/WindowContext.h"

#include <functional>

class QWidget;

namespace ui {
class ProgramDispatcher;
}

namespace reports {

// `offered` says whether the current user's menu allows a program (the hub leaves out the rest);
// `orderAnnulment` opens the order annulment from the hub.
void registerSummaryPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                             std::function<bool(int program)> offered,
                             std::function<void(QWidget*)> orderAnnulment = {});

} // namespace reports
