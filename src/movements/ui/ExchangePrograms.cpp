// Program 801 of the movements subsystem: the exchange with head office and the branches.

#include "movements/ui/MovementPrograms.h"
#include "movements/ui/TFrmCopiarMovimiento.h"
#include "platform/db/Session.h"
#include "platform/ui/ProgramDispatcher.h"

namespace movements {

void registerExchangePrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context,
                              const db::ConnectionParams& exchange) {
    d.add(801, ui::modalWindow([context, exchange](QWidget* parent) {
              return new TFrmCopiarMovimiento(
                  context, [exchange] { return db::Session::attach(exchange); }, parent);
          }));
}

} // namespace movements
