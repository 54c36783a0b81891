#include "reports/InventoryReports.h"

#include "platform/report/Registry.h"
#include "reports/BalanceReports.h"
#include "reports/KardexReports.h"

namespace reports {

void registerInventoryReports(report::Registry& registry) {
    registry.add(kardexReport());
    registry.add(kardexSubItemsReport());
    registry.add(balancesReport());
    registry.add(balancesBySubGroupReport());
    registry.add(balancesByGroupReport());
    registry.add(itemsBySupplierReport());
}

} // namespace reports
