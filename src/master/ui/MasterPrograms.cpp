#include "master/ui/MasterPrograms.h"

#include "master/Lookups.h"
#include "master/ui/ItemCallPoints.h"
#include "master/ui/ItemWindow.h"
#include "master/ui/MasterWindows.h"
#include "master/ui/TFrmProductos.h"
#include "master/ui/ThirdPartyWindows.h"
#include "platform/db/Refusal.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/ProgramDispatcher.h"

#include <memory>

namespace master {

namespace {

template <typename Window> ui::ProgramDispatcher::Opener window(const ui::WindowContext& context) {
    return ui::modalWindow([context](QWidget* parent) { return new Window(context, parent); });
}

// A window that checks the references to a row before deleting it.
template <typename Window>
ui::ProgramDispatcher::Opener window(const ui::WindowContext& context, const ReferenceRegistry& references) {
    return ui::modalWindow(
        [context, &references](QWidget* parent) { return new Window(context, references, parent); });
}

// A search opened from the menu as a plain browser.
ui::ProgramDispatcher::Opener browser(const ui::WindowContext& context, db::LookupDeclaration (*declare)()) {
    return [context, declare](QWidget* parent) { ui::browse(context.inventory, declare(), parent); };
}

} // namespace

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context,
                      const ReferenceRegistry& references) {
    d.add(1, window<TFrmALM005>(context, references));
    d.add(2, window<TFrmALM001>(context, references));
    d.add(3, window<TFrmALM002>(context, references));
    d.add(4, window<TFrmALM003>(context, references));
    d.add(5, window<TFrmALM010>(context));
    d.add(6, window<TFrmALM004>(context, references));
    d.add(7, window<TFrmALM006>(context, references));
    // The item window's call points and the account it remembers live as long as the programs do.
    auto itemServices = std::make_shared<ItemCallPoints>(context);
    d.add(8, ui::modalWindow([context, &references, itemServices](QWidget* parent) -> QDialog* {
              return new TFrmALM007(context, references, *itemServices, parent);
          }));
    d.add(9, window<TFrmALM008>(context, references));
    // The third parties need the ledger: one that cannot be reached is told in the engine's words and
    // the window stays closed.
    d.add(10, ui::modalWindow([context, &references](QWidget* parent) -> QDialog* {
              if (!context.ledger)
                  throw db::Refusal(QStringLiteral("No hay una base de datos de contabilidad configurada"));
              return new TFrmALM009(context, references, context.ledger(), parent);
          }));
    d.add(11, window<TFrmCuenta>(context));
    d.add(54, window<TFrmProductos>(context));
    d.add(61, browser(context, supplierLookup));
    d.add(62, browser(context, itemLookup));
}

} // namespace master
