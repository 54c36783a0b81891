#pragma once
// The windows of other subsystems that the movement windows open: the posting to accounting, the
// printed layouts, the remission and production-order utilities, re-posting, inflation adjustments,
// the point-of-sale load, the price calculator and the name change. The movement windows are handed
// one DocumentServices by whoever opens them; the composition root overrides what the installed
// subsystems offer, and what is not installed yet says so.

#include "movements/DocumentCompletion.h"
#include "movements/DocumentTypes.h"
#include "movements/HeaderRules.h"
#include "movements/LineRules.h"
#include "platform/ui/Messages.h"

#include <QString>

class QWidget;

namespace movements {

// What printing a document asks of the printed layouts: the layout the document type's INFORME
// names, unless `layout` names another ("KV" for the copies, "8" for the point-of-sale ticket).
struct DocumentPrint {
    HeaderKey document{};
    DocumentType type{};
    QString layout{};
    QString title{};
    int copies = 1;
    bool reprint = false; // "&Reimprimir" of the header window rather than "&Imprimir"
};

// The text is the one every window says of an option that is not installed yet.
using ui::kNotInstalled;

// Each call opens the other subsystem's window modally and returns true, or tells the user the
// option is not installed and returns false (the default of every call).
class DocumentServices {
  public:
    virtual ~DocumentServices() = default;

    // Closing the line window after the two confirmations.
    virtual bool post(const PostingRequest& request, QWidget* parent);
    // "&Imprimir" and "Copias" of the line window, "&Reimprimir" of the header window.
    virtual bool print(const DocumentPrint& print, QWidget* parent);
    // "Cargar": "Translado de Remisiones a Facturas", with the number typed beside the button; the
    // lines go in with the header window's switches.
    virtual bool transferRemissions(const HeaderKey& document, int number, const LineOptions& options,
                                    QWidget* parent);
    // "Recontabiliza": the re-posting of documents of the header's type.
    virtual bool repost(const HeaderKey& document, QWidget* parent);
    // "Orden De Produccion" of a production issue; the lines may change.
    virtual bool productionOrder(const HeaderKey& document, const LineOptions& options, QWidget* parent);
    // Double-click on the invoice or its date: the third party's invoices.
    virtual bool customerInvoices(const HeaderKey& document, double nit, QWidget* parent);
    // The chooser's "Ajustes Por Inflacion", on its company and chosen document type.
    virtual bool inflationAdjustments(const QString& empresa, const QString& documento, QWidget* parent);
    // The chooser's "&Carga Ventas", on its company; the chooser shows the button only when
    // offersSalesLoad() says the load is installed.
    virtual bool salesLoad(const QString& empresa, QWidget* parent);
    virtual bool offersSalesLoad() const { return false; }
    // The line window's double-clicks on the price and on the item name; the line is shown again
    // afterwards.
    virtual bool priceCalculator(const HeaderKey& document, int linea, QWidget* parent);
    virtual bool nameChange(const HeaderKey& document, int linea, QWidget* parent);

  protected:
    // Tells the user the option is not installed; false.
    static bool notInstalled(QWidget* parent);
};

} // namespace movements
