#pragma once
// The budget reports, for the report registry: consumption against the valued budget of a period and
// of the year to date (by cost centre, item, item within cost centre, sub-group within cost centre),
// purchases against the same budget by item, and the valued budget spread over the year's months,
// fortnights or weeks (the "ppto-" family).

#include "platform/report/ReportDefinition.h"

#include <vector>

namespace report {
class Registry;
}

namespace budget {

namespace reportNames {
inline const QString kCosts = QStringLiteral("ppto-costos");
inline const QString kItems = QStringLiteral("ppto-productos");
inline const QString kItemsByCentre = QStringLiteral("ppto-productos-cc");
inline const QString kSubgroupsByCentre = QStringLiteral("ppto-subgrupos-cc");
inline const QString kPurchases = QStringLiteral("ppto-compras");
} // namespace reportNames

// Real x 100 / budget - 100, or 0 when the budget rounded to cents is 0: never infinite, never NaN.
double variation(double real, double budget);

report::ReportDefinition costsReport();
report::ReportDefinition itemsReport();
report::ReportDefinition itemsByCentreReport();
report::ReportDefinition subgroupsByCentreReport();
// Purchase-order lines against the budget, by item, with the parameters of the four above.
report::ReportDefinition purchasesReport();

// The fourteen valuation reports, in the order of the "Reportes" tree.
std::vector<report::ReportDefinition> valuationReports();

void registerReports(report::Registry& registry);

} // namespace budget
