#include "master/ui/MasterPrograms.h"

#include "master/Lookups.h"
#include "master/ui/MasterWindows.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/ProgramDispatcher.h"

namespace master {

namespace {

template <typename Window> ui::ProgramDispatcher::Opener window(const ui::WindowContext& context) {
    return ui::modalWindow([context](QWidget* parent) { return new Window(context, parent); });
}

// A search opened from the menu as a plain browser.
ui::ProgramDispatcher::Opener browser(const ui::WindowContext& context, db::LookupDeclaration (*declare)()) {
    return [context, declare](QWidget* parent) { ui::browse(context.inventory, declare(), parent); };
}

} // namespace

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context) {
    d.add(1, window<TFrmALM005>(context));
    d.add(2, window<TFrmALM001>(context));
    d.add(3, window<TFrmALM002>(context));
    d.add(4, window<TFrmALM003>(context));
    d.add(5, window<TFrmALM010>(context));
    d.add(6, window<TFrmALM004>(context));
    d.add(7, window<TFrmALM006>(context));
    d.add(9, window<TFrmALM008>(context));
    d.add(11, window<TFrmCuenta>(context));
    d.add(61, browser(context, supplierLookup));
    d.add(62, browser(context, itemLookup));
}

} // namespace master
