#pragma once
// The three slow-mover printouts of program 207: the last movement of each item and document type
// up to the cut-off day, the items without movement between the cut-off day and a later day, and the
// items that have not moved for more than 60 days before the cut-off day with their balance at cost.

#include "platform/report/ReportDefinition.h"

namespace reports {

namespace names {
inline constexpr const char* kSlowLastMovement = "bajo-consumo-ultimo";
inline constexpr const char* kSlowWithoutMovement = "bajo-consumo-sin-movimiento";
inline constexpr const char* kSlowDays = "bajo-consumo-dias";
} // namespace names

report::ReportDefinition slowLastMovementReport();
report::ReportDefinition slowWithoutMovementReport();
report::ReportDefinition slowDaysReport();

// "Valor" over "Promedio": value / quantity when the quantity is above 0, to 2 decimals (half to
// even) when positive, else 0.
double averageValue(double value, double quantity);

} // namespace reports
