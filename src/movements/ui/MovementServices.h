#pragma once
// The document services the movement subsystem answers itself: printing in the type's layout, the
// remission transfer, the production order, the price calculator, the rename of a line's item, the
// third party's documents and the point-of-sale load (which posts through this object's post). The
// composition root hands this to the movement windows; a subclass there adds what other subsystems bring (the
// posting, re-posting, ...).

#include "movements/ui/DocumentServices.h"
#include "platform/ui/WindowContext.h"

namespace movements {

class MovementServices : public DocumentServices {
  public:
    // Only the reference is kept: the context may be made after this object.
    explicit MovementServices(const ui::WindowContext& context) : context_(context) {}

    // The data pass of the layout, then the preview with the copies asked for. False when the type
    // prints nothing.
    bool print(const DocumentPrint& print, QWidget* parent) override;
    bool transferRemissions(const HeaderKey& document, int number, const LineOptions& options,
                            QWidget* parent) override;
    bool productionOrder(const HeaderKey& document, const LineOptions& options, QWidget* parent) override;
    bool customerInvoices(const HeaderKey& document, double nit, QWidget* parent) override;
    bool priceCalculator(const HeaderKey& document, int linea, QWidget* parent) override;
    bool nameChange(const HeaderKey& document, int linea, QWidget* parent) override;
    bool salesLoad(const QString& empresa, QWidget* parent) override;
    bool offersSalesLoad() const override { return true; }

  private:
    const ui::WindowContext& context_;
};

} // namespace movements
