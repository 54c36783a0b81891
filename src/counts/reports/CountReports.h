#pragma once
// The physical count's report declarations, registered under the names of counts/CountReportNames.h.

namespace report {
class Registry;
}

namespace counts {

void registerReports(report::Registry& registry);

} // namespace counts
