#include "accounting/ui/AccountingServices.h"

#include "accounting/ui/TFrmMovimientoBodegaAsiento.h"

namespace accounting {

bool openPostingWindow(const ui::WindowContext& context, const movements::PostingRequest& request,
                       QWidget* parent) {
    TFrmMovimientoBodegaAsiento window(context, request, parent);
    window.exec();
    return true;
}

} // namespace accounting
