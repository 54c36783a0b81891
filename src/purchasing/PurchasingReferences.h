#pragma once
// The master rows the purchase orders and requisitions name: the company and cost centre of an order,
// the purchase unit of its lines, the company of a requisition. Added to the registry the master
// windows ask before a delete.

namespace master {
class ReferenceRegistry;
}

namespace purchasing {

void registerReferences(master::ReferenceRegistry& registry);

} // namespace purchasing
