/*
 * Binds program numbers to modal windows on the dispatcher, and each factory builds its window on
 * the parent it is handed. The context is copied into every factory. Only the kardex window, 200,
 * also receives the services, which are captured by reference, so that object must outlive the
 * dispatcher's use of the factory.
 */
#include "reports/ui/InventoryReportPrograms.h"

#include "platform/ui/ProgramDispatcher.h"
#include "reports/ui/TFrmComisiones.h"
#include "reports/ui/TFrmInformeKardex.h"
#include "reports/ui/TFrmInformesMovimientoAlmacen.h"
#include "reports/ui/TFrmInformesSaldos.h"
#include "reports/ui/TFrmVentasProductos.h"

namespace reports {

void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context,
                      InventoryReportServices& services) {
    d.add(200, ui::modalWindow([context, &services](QWidget* parent) {
              return new TFrmInformeKardex(context, services, parent);
          }));
    d.add(205,
          ui::modalWindow([context](QWidget* parent) { return new TFrmInformesSaldos(context, parent); }));
    // 205 and 206 come from the same balances header; 206 builds the group variant.
    d.add(206,
          ui::modalWindow([context](QWidget* parent) { return new TFrmInformesSaldosGr(context, parent); }));
    d.add(201, ui::modalWindow([context](QWidget* parent) {
              return new TFrmInformesMovimientoDiarioAlmacen(context, parent);
          }));
    d.add(202, ui::modalWindow([context](QWidget* parent) {
              return new TFrmInformesMovimientoAlmacen(context, parent);
          }));
    d.add(216, ui::modalWindow([context](QWidget* parent) { return new TFrmComisiones(context, parent); }));
    d.add(217,
          ui::modalWindow([context](QWidget* parent) { return new TFrmVentasProductos(context, parent); }));
}

} // namespace reports
