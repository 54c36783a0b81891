/*
 * Reads the lowest and highest CODIGOUNIDAD of UNIDADCONVERSION, trimmed, or two empty texts when
 * the query gives no row.
 */
#include "master/UnitConversions.h"

#include "platform/db/Session.h"

namespace master {

std::pair<QString, QString> conversionUnitRange(db::Session& session) {
    const auto range =
        session.first(QStringLiteral("SELECT MIN(CODIGOUNIDAD), MAX(CODIGOUNIDAD) FROM UNIDADCONVERSION"));
    if (!range) return {};
    return {range->at(0).toString().trimmed(), range->at(1).toString().trimmed()};
}

} // namespace master
