/*
 * Binds program numbers to purchasing windows in the dispatcher. Each entry copies the context and
 * builds its window only when the program runs. Programs 51 and 52 ask currentUser at that moment,
 * so a login after registration is seen. Numbers 203, 211 and 215 go through the named openers of
 * PurchasingWindows; the rest wrap a constructor in ui::modalWindow.
 */
#include "purchasing/ui/PurchasingPrograms.h"

#include "platform/ui/ProgramDispatcher.h"
#include "purchasing/ui/PurchasingWindows.h"
#include "purchasing/ui/TFrmActivarDocumento.h"
#include "purchasing/ui/TFrmActivarOrdenCompra.h"
#include "purchasing/ui/TFrmActivarRequisicion.h"
#include "purchasing/ui/TFrmConsultasRO.h"
#include "purchasing/ui/TFrmORD001.h"
#include "purchasing/ui/TFrmRequisiciones.h"

namespace purchasing {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context, CurrentUser currentUser) {
    d.add(51, ui::modalWindow([context, currentUser](QWidget* parent) {
              // An empty currentUser function is treated like no login.
              return new TFrmRequisiciones(context, currentUser ? currentUser() : std::nullopt, parent);
          }));
    d.add(52, ui::modalWindow([context, currentUser](QWidget* parent) {
              const auto user = currentUser ? currentUser() : std::nullopt;
              // The order window takes only the user's code, 0 when nobody is logged in.
              return new TFrmORD001(context, user ? user->code : 0, parent);
          }));

    // The order follow-up.
    d.add(203, [context](QWidget* parent) { openPendingOrders(context, parent); });
    d.add(204, ui::modalWindow([context](QWidget* parent) { return new TFrmConsultasRO(context, parent); }));
    d.add(211, [context](QWidget* parent) { openOrdersListing(context, parent); });
    d.add(215, [context](QWidget* parent) { openCommitteeWithoutOrder(context, parent); });
    d.add(220, ui::modalWindow(
                   [context](QWidget* parent) { return new TFrmActivarOrdenCompra(context, parent); }));
    d.add(221,
          ui::modalWindow([context](QWidget* parent) { return new TFrmActivarDocumento(context, parent); }));
    d.add(222, ui::modalWindow(
                   [context](QWidget* parent) { return new TFrmActivarRequisicion(context, parent); }));
}

} // namespace purchasing
