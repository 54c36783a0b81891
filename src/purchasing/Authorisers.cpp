/*
 * Reads purchasing's view of a user through two single-row queries on db::Session. forUser finds
 * the POSCAJEROS row whose trimmed CLAVE equals the user's code and normalises its flag and level;
 * user reads the USUARIOS row by code. Neither function writes anything.
 */
#include "purchasing/Authorisers.h"

#include "platform/db/Session.h"

namespace purchasing {

std::optional<Authoriser> Authorisers::forUser(db::Session& session, int userCode) {
    // The code is bound as text because CLAVE is compared as text after TRIM, so code 7 matches a
    // CLAVE of " 7 ".
    const auto row =
        session.first(QStringLiteral("SELECT FIRST 1 CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL FROM POSCAJEROS "
                                     "WHERE TRIM(CLAVE) = ? ORDER BY CEDULA"),
                      {QString::number(userCode)});
    if (!row) return std::nullopt;
    Authoriser a;
    a.cedula = row->number(QStringLiteral("CEDULA"));
    a.nombre = row->text(QStringLiteral("NOMBRE"));
    a.clave = row->text(QStringLiteral("CLAVE")).trimmed();
    // Only an exact "S" after trimming allows printing; "s" or "SI" gives false.
    a.mayPrint = row->text(QStringLiteral("IMPRIMIR")).trimmed() == QLatin1String("S");
    bool number = false;
    // A NIVEL such as "A" or blank fails toInt and is stored as 0.
    const int nivel = row->text(QStringLiteral("NIVEL")).trimmed().toInt(&number);
    a.nivel = number ? nivel : 0;
    return a;
}

std::optional<PurchasingUser> Authorisers::user(db::Session& session, int userCode) {
    const auto row = session.first(
        QStringLiteral("SELECT CODIGO, NOMBRE, ACTIVO FROM USUARIOS WHERE CODIGO = ?"), {userCode});
    if (!row) return std::nullopt;
    return PurchasingUser{row->integer(QStringLiteral("CODIGO")), row->text(QStringLiteral("NOMBRE")),
                          row->text(QStringLiteral("ACTIVO")).trimmed()};
}

} // namespace purchasing
