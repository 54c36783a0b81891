/*
 * Adds each purchasing report definition to the shared registry.
 */
#include "purchasing/reports/PurchasingReports.h"

#include "platform/report/Registry.h"

namespace purchasing {

// Each factory builds its definition once, here, and the registry receives them in this call
// order.
void registerReports(report::Registry& registry) {
    registry.add(requisitionReport());
    registry.add(committeeBudgetReport());
    registry.add(pendingOrdersReport());
    registry.add(pendingConsumptionOrdersReport());
    registry.add(ordersListingReport());
    registry.add(ordersByItemReport());
    registry.add(committeeWithoutOrderReport());
    registry.add(requisitionsVsOrdersReport());
    registry.add(ordersVsReceiptsReport());
    registry.add(averageCostAtDateReport());
    registry.add(orderReport());
}

} // namespace purchasing
