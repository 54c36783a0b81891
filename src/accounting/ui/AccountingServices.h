#pragma once
// What the accounting subsystem's windows offer the movement windows: the automatic posting window,
// opened modally for a posting request.

#include "movements/DocumentCompletion.h"
#include "platform/ui/WindowContext.h"

class QWidget;

namespace accounting {

// Posts the request in TFrmMovimientoBodegaAsiento and shows it until the user closes it.
bool openPostingWindow(const ui::WindowContext& context, const movements::PostingRequest& request,
                       QWidget* parent);

} // namespace accounting
