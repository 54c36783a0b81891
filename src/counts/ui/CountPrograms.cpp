/*
 * Binds each count program number to a factory that builds its modal window from a copy of the
 * shared window context.
 */
#include "counts/ui/CountPrograms.h"

#include "counts/ui/TFrmAjustesInventarios.h"
#include "counts/ui/TFrmConteo.h"
#include "counts/ui/TFrmInventarios.h"
#include "counts/ui/TFrmPrepararTarjetas.h"
#include "platform/ui/ProgramDispatcher.h"

namespace counts {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context) {
    d.add(300,
          ui::modalWindow([context](QWidget* parent) { return new TFrmPrepararTarjetas(context, parent); }));
    // Each of programs 301 to 303 captures its own conteo, so 302 opens the second count.
    for (int conteo = 1; conteo <= 3; ++conteo)
        d.add(300 + conteo, ui::modalWindow([context, conteo](QWidget* parent) {
                  return new TFrmConteo(context, conteo, parent);
              }));
    d.add(304, ui::modalWindow(
                   [context](QWidget* parent) { return new TFrmAjustesInventarios(context, parent); }));
    d.add(403, ui::modalWindow([context](QWidget* parent) { return new TFrmInventarios(context, parent); }));
}

} // namespace counts
