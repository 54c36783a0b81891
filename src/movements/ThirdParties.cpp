/*
 * Looks up a third party's name and address by NIT and registers a new one, storing blank texts as
 * NULL.
 */
#include "movements/ThirdParties.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"

namespace movements {

std::optional<ThirdParty> ThirdParties::find(db::Session& s, const QVariant& nit) {
    // A NULL or invalid NIT returns before any query; otherwise only the first matching row is
    // read.
    if (nit.isNull() || !nit.isValid()) return std::nullopt;
    const auto r = s.first(QStringLiteral("SELECT NOMBRE, DIRECCION FROM PROVEEDORES WHERE NIT = ?"), {nit});
    if (!r) return std::nullopt;
    return ThirdParty{r->at(0).toString(), r->at(1)};
}

void ThirdParties::add(db::Session& s, const NewThirdParty& p) {
    // Whitespace-only text becomes NULL; the NIT is passed as given.
    const auto text = [](const QString& typed) {
        return typed.trimmed().isEmpty() ? QVariant() : QVariant(typed.trimmed());
    };
    s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION, EMAIL, TELEFONO) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {p.nit, text(p.nombre), text(p.direccion), text(p.email), text(p.telefono)});
}

} // namespace movements
