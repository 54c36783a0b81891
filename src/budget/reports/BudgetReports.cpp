/*
 * Works out the variation percentage the budget reports share, and adds every budget report to the
 * registry.
 */
#include "budget/reports/BudgetReports.h"

#include "platform/numbers/Rounding.h"
#include "platform/report/Registry.h"

#include <cmath>

namespace budget {

double variation(double real, double budget) {
    // A budget under half a cent counts as none, so no runaway percentage appears.
    if (numbers::roundTo(budget, 2) == 0) return 0;
    // For example, real 150 against budget 120 gives 25.
    const double v = real * 100 / budget - 100;
    return std::isfinite(v) ? v : 0;
}

void registerReports(report::Registry& registry) {
    registry.add(costsReport());
    registry.add(itemsReport());
    registry.add(itemsByCentreReport());
    registry.add(subgroupsByCentreReport());
    registry.add(purchasesReport());
    for (report::ReportDefinition& def : valuationReports())
        registry.add(std::move(def));
}

} // namespace budget
