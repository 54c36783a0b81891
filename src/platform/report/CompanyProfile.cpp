/*
 * Reads the company profile from REGISTRO and copies its columns into a CompanyProfile; with
 * several rows it takes the one with the lowest NIT.
 */
#include "platform/report/CompanyProfile.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"

namespace report {

std::optional<CompanyProfile> CompanyProfile::read(db::Session& session) {
    // FIRST 1 with ORDER BY NIT gives every caller the same row. An empty table gives nullopt.
    const auto r = session.first(QStringLiteral(
        "SELECT FIRST 1 NIT, NOMBRE, DIRECCION, TELEFONOS, EMAIL, LOGO FROM REGISTRO ORDER BY NIT"));
    if (!r) return std::nullopt;
    CompanyProfile p;
    p.nit = r->number(QStringLiteral("NIT"));
    p.nombre = r->text(QStringLiteral("NOMBRE"));
    p.direccion = r->text(QStringLiteral("DIRECCION"));
    p.telefonos = r->text(QStringLiteral("TELEFONOS"));
    p.email = r->text(QStringLiteral("EMAIL"));
    p.logo = (*r)[QStringLiteral("LOGO")].toByteArray();
    return p;
}

} // namespace report
