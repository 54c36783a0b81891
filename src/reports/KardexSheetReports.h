#pragma once
// The kardex written as a sheet: "kardex-excel" (an item row, its opening and one row per movement)
// and "kardex-excel-plano" (one flat row per movement), valued at cost as the kardex is.

#include "platform/report/ReportDefinition.h"

namespace reports {

namespace names {
inline constexpr const char* kKardexSheet = "kardex-excel";
inline constexpr const char* kKardexFlatSheet = "kardex-excel-plano";
} // namespace names

report::ReportDefinition kardexSheetReport();
report::ReportDefinition kardexFlatSheetReport();

} // namespace reports
