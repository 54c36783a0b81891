#include "purchasing/reports/PurchasingReports.h"

#include "platform/report/Registry.h"

namespace purchasing {

void registerReports(report::Registry& registry) {
    registry.add(requisitionReport());
    registry.add(committeeBudgetReport());
    registry.add(orderReport());
}

} // namespace purchasing
