#pragma once
// The purchasing windows the report hub opens by name rather than by program number: the order
// annulment, the pending orders (203), the orders listing (211) and the requested items without an
// order (215). Each opens modally and returns when it closes.

#include "platform/ui/WindowContext.h"

class QWidget;

namespace purchasing {

void openOrderAnnulment(const ui::WindowContext& context, QWidget* parent);
void openPendingOrders(const ui::WindowContext& context, QWidget* parent);
void openOrdersListing(const ui::WindowContext& context, QWidget* parent);
void openCommitteeWithoutOrder(const ui::WindowContext& context, QWidget* parent);

} // namespace purchasing
