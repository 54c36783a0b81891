#pragma once
// Unit conversions (UNIDADCONVERSION) as their window lists them.

#include <QString>
#include <utility>

namespace db {
class Session;
}

namespace master {

// The first and the last unit code converted from, so that the list covers the whole table; two
// empty texts when there are no conversions.
std::pair<QString, QString> conversionUnitRange(db::Session& session);

} // namespace master
