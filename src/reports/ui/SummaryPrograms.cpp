/*
 * Registers the summary report windows in a dispatcher under their program numbers. Each window is
 * built on demand as a modal window from a copy of the window context. The report hub, program
 * 402, receives the dispatcher itself, the `offered` filter and the annulment callback, so it can
 * open the other programs.
 */
#include "reports/ui/SummaryPrograms.h"

#include "platform/ui/ProgramDispatcher.h"
#include "reports/ui/TFrmBajoConsumo.h"
#include "reports/ui/TFrmConsumosDirectos.h"
#include "reports/ui/TFrmInformeResumido.h"
#include "reports/ui/TFrmInformesContabilidadAlmacen.h"
#include "reports/ui/TFrmInformesGenerales.h"
#include "reports/ui/TFrmInformesProductosRpt.h"

namespace reports {

void registerSummaryPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context,
                             std::function<bool(int program)> offered,
                             std::function<void(QWidget*)> orderAnnulment) {
    d.add(207, ui::modalWindow([context](QWidget* parent) { return new TFrmBajoConsumo(context, parent); }));
    d.add(208,
          ui::modalWindow([context](QWidget* parent) { return new TFrmInformeResumido(context, parent); }));
    d.add(209,
          ui::modalWindow([context](QWidget* parent) { return new TFrmInformeSalidas(context, parent); }));
    d.add(210, ui::modalWindow([context](QWidget* parent) {
              return new TFrmInformesContabilidadAlmacen(context, parent);
          }));
    d.add(212, ui::modalWindow(
                   [context](QWidget* parent) { return new TFrmInformesProductosRpt(context, parent); }));
    d.add(214,
          ui::modalWindow([context](QWidget* parent) { return new TFrmConsumosDirectos(context, parent); }));
    // `d` is captured by reference, so the dispatcher must outlive every opening of program 402.
    // The other entries hold only copies of the context.
    d.add(402, ui::modalWindow([&d, offered, orderAnnulment](QWidget* parent) {
              return new TFrmInformesGenerales(d, offered, parent, orderAnnulment);
          }));
}

} // namespace reports
