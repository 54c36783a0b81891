#include "purchasing/ui/PurchasingPrograms.h"

#include "platform/ui/ProgramDispatcher.h"
#include "purchasing/ui/TFrmRequisiciones.h"

namespace purchasing {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context, CurrentUser currentUser) {
    d.add(51, ui::modalWindow([context, currentUser](QWidget* parent) {
              return new TFrmRequisiciones(context, currentUser ? currentUser() : std::nullopt, parent);
          }));
}

} // namespace purchasing
