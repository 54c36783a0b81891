#include "budget/ui/BudgetPrograms.h"

#include "budget/ui/TFrmInformes.h"
#include "platform/ui/ProgramDispatcher.h"

namespace budget {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context) {
    d.add(100, ui::modalWindow([context](QWidget* parent) { return new TFrmInformes(context, parent); }));
}

} // namespace budget
