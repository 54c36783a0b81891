#include "movements/ui/MovementPrograms.h"

#include "movements/ui/TFrmMovimiento.h"
#include "platform/ui/ProgramDispatcher.h"

namespace movements {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context, DocumentServices& services,
                      std::function<ChooserUser()> currentUser) {
    // Which types the chooser offers depends on who is logged in when it opens.
    d.add(53, ui::modalWindow([context, &services, currentUser](QWidget* parent) {
              const ChooserUser user = currentUser();
              return new TFrmMovimiento(context, services, user.name, user.type, parent);
          }));
}

} // namespace movements
