/*
 * Opens each accounting window as a modal dialog on the stack, passing the caller's context and
 * arguments. Each function runs its window until it is closed and then returns. Every function
 * returns true whatever the user did in the window, so callers learn only that it was shown.
 */
#include "accounting/ui/AccountingServices.h"

#include "accounting/ui/TFrmAjustesPorInflacion.h"
#include "accounting/ui/TFrmCostosContabilidad.h"
#include "accounting/ui/TFrmMovimientoBodegaAsiento.h"
#include "accounting/ui/TFrmMovimientoRecontabilizar.h"

namespace accounting {

bool openPostingWindow(const ui::WindowContext& context, const movements::PostingRequest& request,
                       QWidget* parent) {
    TFrmMovimientoBodegaAsiento window(context, request, parent);
    window.exec();
    return true;
}

bool openRepostingWindow(const ui::WindowContext& context, const movements::HeaderKey& document,
                         QWidget* parent) {
    // Only the document field of the header key reaches the re-posting window.
    TFrmMovimientoRecontabilizar window(context, document.documento, parent);
    window.exec();
    return true;
}

bool openInflationWindow(const ui::WindowContext& context, const QString& empresa, const QString& documento,
                         QWidget* parent) {
    TFrmAjustesPorInflacion window(context, empresa, documento, parent);
    window.exec();
    return true;
}

bool openCostPostingWindow(const ui::WindowContext& context, const QString& empresa, const QDate& desde,
                           const QDate& hasta, QWidget* parent) {
    TFrmCostosContabilidad window(context, empresa, desde, hasta, parent);
    window.exec();
    return true;
}

} // namespace accounting
