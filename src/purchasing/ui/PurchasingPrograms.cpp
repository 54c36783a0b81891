#include "purchasing/ui/PurchasingPrograms.h"

#include "platform/ui/ProgramDispatcher.h"
#include "purchasing/ui/TFrmORD001.h"

namespace purchasing {

void registerPrograms(ui::ProgramDispatcher& /*d*/, const ui::WindowContext& /*context*/) {}

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context,
                      std::function<int()> currentUserCode) {
    registerPrograms(d, context);
    d.add(52, ui::modalWindow([context, currentUserCode](QWidget* parent) {
              return new TFrmORD001(context, currentUserCode ? currentUserCode() : 0, parent);
          }));
}

} // namespace purchasing
