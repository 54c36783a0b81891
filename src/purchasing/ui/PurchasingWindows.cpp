/*
 * Each opener builds a ui::modalWindow around the window's constructor and calls it at once with
 * the parent. The context is copied into the lambda, so the window receives it even though the
 * opener is a temporary.
 */
#include "purchasing/ui/PurchasingWindows.h"

#include "platform/ui/ProgramDispatcher.h"
#include "purchasing/ui/TFrmInformesComiteVsOrden.h"
#include "purchasing/ui/TFrmInformesOCompra.h"
#include "purchasing/ui/TFrmORD002.h"
#include "purchasing/ui/TFrmOrdenCompraAnular.h"

namespace purchasing {

// Through the dispatcher's opener, so a refusal while a window opens is told as for a program.
void openOrderAnnulment(const ui::WindowContext& context, QWidget* parent) {
    ui::modalWindow([context](QWidget* p) { return new TFrmOrdenCompraAnular(context, p); })(parent);
}

void openPendingOrders(const ui::WindowContext& context, QWidget* parent) {
    ui::modalWindow([context](QWidget* p) { return new TFrmORD002(context, p); })(parent);
}

void openOrdersListing(const ui::WindowContext& context, QWidget* parent) {
    ui::modalWindow([context](QWidget* p) { return new TFrmInformesOCompra(context, p); })(parent);
}

void openCommitteeWithoutOrder(const ui::WindowContext& context, QWidget* parent) {
    ui::modalWindow([context](QWidget* p) { return new TFrmInformesComiteVsOrden(context, p); })(parent);
}

} // namespace purchasing
