/*
 * Builds the whole report catalogue by handing one registry to each subsystem's registration in
 * turn. The registry is the only shared state.
 */
#include "reports/ReportCatalog.h"

#include "accounting/reports/AccountingReports.h"
#include "app/reports/AppReports.h"
#include "budget/reports/BudgetReports.h"
#include "counts/reports/CountReports.h"
#include "master/reports/MasterReports.h"
#include "movements/reports/MovementReports.h"
#include "platform/report/Registry.h"
#include "purchasing/reports/PurchasingReports.h"
#include "reports/InventoryReports.h"

namespace reports {

// The order only decides which subsystem registers first; when two names clash, the error comes
// from whichever registration comes second.
void registerAll(report::Registry& registry) {
    app::registerReports(registry);
    master::registerReports(registry);
    accounting::registerReports(registry);
    movements::registerReports(registry);
    registerInventoryReports(registry);
    counts::registerReports(registry);
    purchasing::registerReports(registry);
    budget::registerReports(registry);
}

} // namespace reports
