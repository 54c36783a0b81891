/*
 * Reads the code-and-name pairs that the requisition windows offer (companies and cost centres),
 * each list ordered by code and with both values trimmed of surrounding blanks.
 */
#include "purchasing/RequisitionChoices.h"

#include "platform/db/Session.h"

namespace purchasing {

namespace {

// Takes the first two columns of each row as code and name; a query with no rows gives an empty
// list.
std::vector<RequisitionChoice> read(db::Session& session, const QString& sql) {
    std::vector<RequisitionChoice> out;
    for (const db::Row& r : session.all(sql))
        out.push_back({r.at(0).toString().trimmed(), r.at(1).toString().trimmed()});
    return out;
}

} // namespace

std::vector<RequisitionChoice> requisitionCompanies(db::Session& session) {
    return read(session, QStringLiteral("SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY EMPRESA"));
}

std::vector<RequisitionChoice> requisitionCostCentres(db::Session& session) {
    return read(session, QStringLiteral("SELECT CENTROCOSTO, NOMBRE FROM CENTROCOSTOS ORDER BY CENTROCOSTO"));
}

} // namespace purchasing
