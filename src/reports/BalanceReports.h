#pragma once
// The stock balance printouts of a company at its cut-off date, valued at cost from the stored stock
// periods: one list ("saldos"), by group and sub-group ("saldos-subgrupos", with its spreadsheet
// copy), one line per group ("saldos-grupos"), and the items with their suppliers of the last six
// months ("productos-proveedor").

#include "platform/report/ReportDefinition.h"

namespace reports {

namespace names {
inline constexpr const char* kBalances = "saldos";
inline constexpr const char* kBalancesBySubGroup = "saldos-subgrupos";
inline constexpr const char* kBalancesByGroup = "saldos-grupos";
inline constexpr const char* kItemsBySupplier = "productos-proveedor";
} // namespace names

report::ReportDefinition balancesReport();
report::ReportDefinition balancesBySubGroupReport();
report::ReportDefinition balancesByGroupReport();
report::ReportDefinition itemsBySupplierReport();

// The average a balance prints: value / quantity to two decimals, 0 when the value or (`byQuantity`)
// the quantity is not above 0.
double balanceAverage(double quantity, double value, bool byQuantity = true);

} // namespace reports
