#pragma once
// The versioned scripts compiled into the programs as Qt resources: every NNN_name.sql of a folder
// of the schema resource, NNN being the version.

#include "platform/db/SchemaUpgrader.h"

#include <vector>

namespace schema {

// `folder` is the resource folder below ":/schema" ("inventory", "ledger").
std::vector<db::SchemaScript> scriptsIn(const QString& folder);

} // namespace schema
