/*
 * Reads the code-and-name pairs the count windows offer. Each public function runs one fixed query
 * whose first two columns become a Choice, trimmed of padding, in the order its ORDER BY gives.
 */
#include "counts/CountChoices.h"

#include "platform/db/Session.h"

namespace counts {

namespace {

std::vector<Choice> choices(db::Session& s, const char* sql) {
    std::vector<Choice> out;
    // A table with no rows gives an empty list.
    for (const db::Row& r : s.all(QString::fromLatin1(sql)))
        out.push_back({r.at(0).toString().trimmed(), r.at(1).toString().trimmed()});
    return out;
}

} // namespace

std::vector<Choice> companies(db::Session& s) {
    return choices(s, "SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY EMPRESA");
}
std::vector<Choice> documentTypes(db::Session& s) {
    return choices(s, "SELECT DOCUMENTO, NOMBRE FROM DOCUMENTOS ORDER BY NOMBRE, DOCUMENTO");
}
std::vector<Choice> warehouses(db::Session& s) {
    return choices(s, "SELECT BODEGA, NOMBRE FROM BODEGAS ORDER BY BODEGA");
}
std::vector<Choice> costCentres(db::Session& s) {
    return choices(s, "SELECT CENTROCOSTO, NOMBRE FROM CENTROCOSTOS ORDER BY CENTROCOSTO");
}

} // namespace counts
