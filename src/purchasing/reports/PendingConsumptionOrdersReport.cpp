// "RELACION DE ORDENES DE COMPRA PENDIENTES (Consumo Directo)": the pending order lines of items of
// direct consumption (group "Q").

#include "purchasing/reports/PendingOrdersLayout.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

report::ReportDefinition pendingConsumptionOrdersReport() {
    return orderReports::pendingOrdersLayout(
        reportNames::kPendingConsumptionOrders,
        QStringLiteral("RELACION DE ORDENES DE COMPRA PENDIENTES (Consumo Directo)"), true);
}

} // namespace purchasing
