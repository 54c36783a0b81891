#pragma once
// The budget windows the report hub opens by name rather than by program number: purchases against
// the budget (213). Each opens modally and returns when it closes.

#include "platform/ui/WindowContext.h"

class QWidget;

namespace budget {

void openPurchasesAgainstBudget(const ui::WindowContext& context, QWidget* parent);

} // namespace budget
