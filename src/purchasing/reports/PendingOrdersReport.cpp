// "RELACION DE ORDENES DE COMPRA PENDIENTES": every pending order line but those of direct consumption.

#include "purchasing/reports/PendingOrdersLayout.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

report::ReportDefinition pendingOrdersReport() {
    return orderReports::pendingOrdersLayout(
        reportNames::kPendingOrders, QStringLiteral("RELACION DE ORDENES DE COMPRA PENDIENTES"), false);
}

} // namespace purchasing
