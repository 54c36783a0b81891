#pragma once
// What the requisition windows offer to choose from: the companies their bar steps through and the
// cost centres of the header's drop-down.

#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

struct RequisitionChoice {
    QString code;
    QString name;
};

std::vector<RequisitionChoice> requisitionCompanies(db::Session& session);   // by code
std::vector<RequisitionChoice> requisitionCostCentres(db::Session& session); // by code

} // namespace purchasing
