#pragma once
// The master rows the movement documents name: a company, warehouse or document type of a stored
// header, a unit or cost centre of a stored line, and those the physical counts name. Added to the registry
// the master windows ask before a delete.

namespace master {
class ReferenceRegistry;
}

namespace movements {

void registerReferences(master::ReferenceRegistry& registry);

} // namespace movements
