#pragma once
// The two printed item master lists: by group and sub-group ("productos-grupo", with a count per
// group and sub-group) and by item ("productos", with each item's barcode). Both print the price
// column only when asked (PRECIOS = S).

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportId.h"

namespace master {

namespace lists {
inline constexpr report::ReportId kItemsByGroup{"productos-grupo"};
inline constexpr report::ReportId kItems{"productos"};
} // namespace lists

report::ReportDefinition itemsByGroupReport();
report::ReportDefinition itemsReport();

} // namespace master
