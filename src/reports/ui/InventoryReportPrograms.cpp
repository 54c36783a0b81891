#include "reports/ui/InventoryReportPrograms.h"

#include "platform/ui/ProgramDispatcher.h"
#include "reports/ui/TFrmInformeKardex.h"
#include "reports/ui/TFrmInformesSaldos.h"

namespace reports {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context,
                      InventoryReportServices& services) {
    d.add(200, ui::modalWindow([context, &services](QWidget* parent) {
              return new TFrmInformeKardex(context, services, parent);
          }));
    d.add(205,
          ui::modalWindow([context](QWidget* parent) { return new TFrmInformesSaldos(context, parent); }));
    d.add(206,
          ui::modalWindow([context](QWidget* parent) { return new TFrmInformesSaldosGr(context, parent); }));
}

} // namespace reports
