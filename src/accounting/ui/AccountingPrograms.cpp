/*
 * Registers program 601 as a modal window. The window is a TFrmContabilidadCostoVentas built with
 * a copy of the context captured at registration.
 */
#include "accounting/ui/AccountingPrograms.h"

#include "accounting/ui/TFrmContabilidadCostoVentas.h"
#include "platform/ui/ProgramDispatcher.h"

namespace accounting {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context) {
    d.add(601, ui::modalWindow(
                   [context](QWidget* parent) { return new TFrmContabilidadCostoVentas(context, parent); }));
}

} // namespace accounting
