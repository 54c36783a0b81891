/*
 * Lists each group and sub-group pair with an account its items carry, and writes one inventory
 * account onto every item of a pair in a single UPDATE, returning the rows changed.
 */
#include "master/AccountAssignment.h"

#include "platform/db/Refusal.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"

#include <stdexcept>

namespace master {

std::vector<GroupAccount> groupAccounts(db::Session& session) {
    std::vector<GroupAccount> out;
    for (const db::Row& r : session.all(QStringLiteral(
             "SELECT GRUPO, SUBGRUPO, CUENTACONTABLE FROM PRODUCTOPUCCUENTA ORDER BY GRUPO, SUBGRUPO")))
        out.push_back({r.at(0), r.at(1), r.at(2)});
    return out;
}

int assignInventoryAccount(db::Session& session, const QString& grupo, int subgrupo, const QString& cuenta) {
    // The account is trimmed before the length check, so "  145510  " counts as 6 characters. A
    // blank or all-space account is stored as NULL, not as an empty string.
    const QString account = cuenta.trimmed();
    if (account.size() > 16)
        throw db::Refusal(QStringLiteral("La cuenta no puede tener más de 16 caracteres"),
                          db::Refusal::Severity::Warning);
    return session.execute(
        QStringLiteral("UPDATE PRODUCTOS SET CUENTACONTABLE = ? WHERE GRUPO = ? AND SUBGRUPO = ?"),
        {account.isEmpty() ? QVariant() : QVariant(account), grupo, subgrupo});
}

} // namespace master
