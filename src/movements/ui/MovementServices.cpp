/*
 * Implements the movement subsystem's own services over the context's inventory session; posting
 * and re-posting keep the base's not-installed answer. print gathers the document's data through
 * DocumentPrinting and shows it in the report preview. The other calls open a modal window and
 * report whether it finished with a result. Windows whose construction can fail are built inside
 * ui::guard, so a failure returns false and no window opens. The sales-load window is given this
 * object, so its posting goes through this object's post.
 */
#include "movements/ui/MovementServices.h"

#include "movements/PrintLayout.h"
#include "movements/reports/DocumentPrinting.h"
#include "movements/ui/TFrmCalculaValorUnidad.h"
#include "movements/ui/TFrmCambiaNombre.h"
#include "movements/ui/TFrmDocumentosCliente.h"
#include "movements/ui/TFrmOrdenProduccion.h"
#include "movements/ui/TFrmQuilpo.h"
#include "movements/ui/TFrmTransladoRemisiones.h"
#include "platform/report/ReportData.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guard.h"

#include <memory>

namespace movements {

namespace {

// "KV" and "8" are what the line window asks for; a class name is taken as it is.
QString layoutClass(const QString& asked) {
    // "KV" and "8" are the codes the line window uses; they map to the copies and ticket layout
    // classes.
    if (asked == QLatin1String("KV")) return kCopiesLayout;
    if (asked == QLatin1String("8")) return kTicketLayout;
    return asked;
}

} // namespace

// The preparation runs inside ui::guard, so an error returns false. The preview runs only once
// data exists, and it is given the requested number of copies.
bool MovementServices::print(const DocumentPrint& p, QWidget* parent) {
    PreparedPrint prepared;
    const bool done = ui::guard(parent, [&] {
        PrintRequest request;
        request.document = p.document;
        request.reprint = p.reprint;
        request.layout = layoutClass(p.layout);
        request.title = p.title;
        prepared = DocumentPrinting::prepare(context_.inventory, context_.reports, request);
    });
    // When prepared has no data the type has no printed layout, and nothing is shown.
    if (!done || !prepared.data) return false;
    report::Preview::exec(*prepared.data, parent, p.copies);
    return true;
}

bool MovementServices::transferRemissions(const HeaderKey& document, int number, const LineOptions& options,
                                          QWidget* parent) {
    // Success is whether the window produced a result; the dialog's own return code is not used.
    TFrmTransladoRemisiones window(context_.inventory, document, number, options, parent);
    window.exec();
    return window.result().has_value();
}

bool MovementServices::productionOrder(const HeaderKey& document, const LineOptions& options,
                                       QWidget* parent) {
    TFrmOrdenProduccion window(context_.inventory, document, options, parent);
    return window.exec() == QDialog::Accepted;
}

// The window only shows the third party's invoices, so the call always counts as done.
bool MovementServices::customerInvoices(const HeaderKey& document, double nit, QWidget* parent) {
    TFrmDocumentosCliente window(context_.inventory, document, nit, parent);
    window.exec();
    return true;
}

bool MovementServices::priceCalculator(const HeaderKey& document, int linea, QWidget* parent) {
    std::unique_ptr<TFrmCalculaValorUnidad> window;
    // Building the window can fail, so it is built inside the guard; on failure nothing opens and
    // the call returns false.
    if (!ui::guard(parent, [&] {
            window = std::make_unique<TFrmCalculaValorUnidad>(context_.inventory, document, linea, parent);
        }))
        return false;
    return window->exec() == QDialog::Accepted;
}

bool MovementServices::salesLoad(const QString& empresa, QWidget* parent) {
    std::unique_ptr<TFrmQuilpo> window;
    // This object is passed so the window's posting goes through this object's post.
    if (!ui::guard(parent, [&] { window = std::make_unique<TFrmQuilpo>(context_, *this, empresa, parent); }))
        return false;
    window->exec();
    return true;
}

bool MovementServices::nameChange(const HeaderKey& document, int linea, QWidget* parent) {
    std::unique_ptr<TFrmCambiaNombre> window;
    if (!ui::guard(parent, [&] {
            window = std::make_unique<TFrmCambiaNombre>(context_.inventory, document, linea, parent);
        }))
        return false;
    return window->exec() == QDialog::Accepted;
}

} // namespace movements
