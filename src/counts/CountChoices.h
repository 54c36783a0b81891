#pragma once
// What the count windows offer to choose from: the companies, and for the adjustment the document
// types by name, the warehouses and the cost centres.

#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace counts {

struct Choice {
    QString code;
    QString name;
};

std::vector<Choice> companies(db::Session& session);     // by code
std::vector<Choice> documentTypes(db::Session& session); // by name
std::vector<Choice> warehouses(db::Session& session);    // by number
std::vector<Choice> costCentres(db::Session& session);   // by code

} // namespace counts
