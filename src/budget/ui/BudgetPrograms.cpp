/*
 * Binds the budget program numbers 100, 101 and 213 to factories for their modal windows. Each
 * factory captures the context, and 101's also captures the services, by value, so a window can be
 * built long after this call returns.
 */
#include "budget/ui/BudgetPrograms.h"

#include "budget/ui/BudgetReportWindows.h"
#include "budget/ui/TFrmInformes.h"
#include "budget/ui/TFrmInformesPptovsCompras.h"
#include "budget/ui/TFrmPRE001.h"
#include "platform/ui/ProgramDispatcher.h"

namespace budget {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context, BudgetServices services) {
    d.add(100, ui::modalWindow([context](QWidget* parent) { return new TFrmInformes(context, parent); }));
    d.add(101, ui::modalWindow([context, services](QWidget* parent) {
              return new TFrmPRE001(context, services, parent);
          }));
    d.add(213, ui::modalWindow(
                   [context](QWidget* parent) { return new TFrmInformesPptovsCompras(context, parent); }));
}

} // namespace budget
