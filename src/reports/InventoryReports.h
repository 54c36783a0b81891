#pragma once
// The inventory reports: the kardexes and the balance printouts.

namespace report {
class Registry;
}

namespace reports {

void registerInventoryReports(report::Registry& registry);

} // namespace reports
