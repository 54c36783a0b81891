#pragma once
// The kardex of a company's items over a period ("kardex") and the same by sub-item
// ("kardex-subproductos"), valued at cost from the lines.

#include "platform/report/ReportDefinition.h"

namespace reports {

namespace names {
inline constexpr const char* kKardex = "kardex";
inline constexpr const char* kKardexSubItems = "kardex-subproductos";
} // namespace names

report::ReportDefinition kardexReport();
report::ReportDefinition kardexSubItemsReport();

} // namespace reports
