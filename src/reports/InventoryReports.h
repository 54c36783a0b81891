#pragma once
// The inventory reports: the kardexes, the balance printouts, the movement listings, tax bases and sales
// analyses.

namespace report {
class Registry;
}

namespace reports {

void registerInventoryReports(report::Registry& registry);

} // namespace reports
