#pragma once
// The versioned scripts of the inventory database (schema/inventory/NNN_name.sql, NNN the version).

#include "platform/db/SchemaUpgrader.h"

#include <vector>

namespace schema {

std::vector<db::SchemaScript> inventoryScripts();
db::SchemaUpgrader inventoryUpgrader();

// The version that ties every line to its header; lines that had none get a stand-in header there.
constexpr int kLinesTiedToHeaders = 8;
// How many documents have lines but no header: what that version gives a stand-in header.
int documentsWithoutHeader(db::Session& session);

} // namespace schema
