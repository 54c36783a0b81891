/*
 * Reads, writes and deletes user accounts together with their MENU permission rows. save and
 * remove change both tables in one transaction, and find and list share one column list and one
 * row converter.
 */
#include "app/UserAccounts.h"

#include "app/AccessRules.h"
#include "app/SystemRows.h"
#include "platform/db/Refusal.h"

namespace app {

bool UserAccounts::isAdministrator(const QString& name) {
    return AccessRules::isUsersAdministrator(name);
}

namespace {

// The trailing space lets callers append WHERE or ORDER BY directly. CLAVE itself is never
// selected, only its trimmed length.
const QString kUserColumns = QStringLiteral("SELECT CODIGO, NOMBRE, ACTIVO, FECHAHORA, FECHAVENCIMIENTO, "
                                            "CHAR_LENGTH(TRIM(CLAVE)) LONGITUDCLAVE FROM USUARIOS ");

UserRecord userFrom(const db::Row& row) {
    UserRecord u;
    u.code = row.integer(QStringLiteral("CODIGO"));
    u.name = row.text(QStringLiteral("NOMBRE"));
    u.type = row.text(QStringLiteral("ACTIVO"));
    u.stamp = row[QStringLiteral("FECHAHORA")].toDateTime();
    u.expires = row[QStringLiteral("FECHAVENCIMIENTO")].toDate();
    // A CLAVE that is empty or only spaces counts as no password.
    u.hasPassword = row.integer(QStringLiteral("LONGITUDCLAVE")) > 0;
    return u;
}

} // namespace

std::optional<UserRecord> UserAccounts::find(int code) {
    auto row = s_.first(kUserColumns + QStringLiteral("WHERE CODIGO = ?"), {code});
    if (!row) return std::nullopt;
    return userFrom(*row);
}

std::vector<UserRecord> UserAccounts::list() {
    std::vector<UserRecord> users;
    for (const db::Row& r : s_.all(kUserColumns + QStringLiteral("ORDER BY NOMBRE, CODIGO")))
        users.push_back(userFrom(r));
    return users;
}

void UserAccounts::save(const UserRecord& user, bool creating, const QString& password,
                        const QString& confirmation, const QString& permissions) {
    // Every input check runs before the transaction opens, so a Refusal here touches nothing. On
    // edit, an empty password and empty confirmation pass and mean "keep the old one".
    if (password != confirmation)
        throw db::Refusal(QStringLiteral("La clave y la confirmacion son diferentes"));
    if (password.size() > kMaxPassword)
        throw db::Refusal(QStringLiteral("La clave no puede tener más de %1 caracteres").arg(kMaxPassword));
    if (creating && password.isEmpty())
        throw db::Refusal(QStringLiteral("Escriba la clave del nuevo usuario"));
    if (user.code <= 0) throw db::Refusal(QStringLiteral("Escriba el código del usuario"));
    if (user.name.trimmed().isEmpty()) throw db::Refusal(QStringLiteral("Escriba el nombre del usuario"));
    // An over-long string is a caller error, not a user message, so it throws logic_error rather
    // than Refusal.
    if (permissions.size() > SystemRows::kPermissionLength)
        throw std::logic_error("permission string longer than MENU.OPCIONES");

    db::Transaction tr(s_);
    // The login finds a user by name: a second user of the same name could never log in.
    if (s_.first(QStringLiteral("SELECT FIRST 1 CODIGO FROM USUARIOS WHERE NOMBRE = ? AND CODIGO <> ?"),
                 {user.name, user.code}))
        throw db::Refusal(QStringLiteral("Ya existe otro usuario con el nombre %1").arg(user.name));

    // A valid date is stored as its midnight; an invalid one, like an empty type, is written as
    // NULL.
    const QVariant expires =
        user.expires.isValid() ? QVariant(QDateTime(user.expires, QTime(0, 0))) : QVariant();
    const QVariant type = user.type.isEmpty() ? QVariant() : QVariant(user.type);
    if (creating) {
        s_.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO, FECHAHORA, "
                                  "FECHAVENCIMIENTO) VALUES (?, ?, ?, ?, ?, ?)"),
                   {user.code, user.name, password, type,
                    user.stamp.isValid() ? user.stamp : QDateTime::currentDateTime(), expires});
    } else {
        int changed = 0;
        // An empty password leaves CLAVE out of the UPDATE, so the stored password is kept.
        if (password.isEmpty())
            changed =
                s_.execute(QStringLiteral("UPDATE USUARIOS SET NOMBRE = ?, ACTIVO = ?, FECHAVENCIMIENTO = ? "
                                          "WHERE CODIGO = ?"),
                           {user.name, type, expires, user.code});
        else
            changed = s_.execute(QStringLiteral("UPDATE USUARIOS SET NOMBRE = ?, CLAVE = ?, ACTIVO = ?, "
                                                "FECHAVENCIMIENTO = ? WHERE CODIGO = ?"),
                                 {user.name, password, type, expires, user.code});
        // Zero affected rows means the code was deleted meanwhile. The throw leaves the
        // transaction uncommitted.
        if (changed == 0) throw db::Refusal(QStringLiteral("El usuario %1 ya no existe").arg(user.code));
    }
    // A MENU row left by an earlier user of the same code is replaced, never inherited.
    const QString options =
        isAdministrator(user.name) ? QString(SystemRows::kPermissionLength, QLatin1Char('1')) : permissions;
    // For an administrator name, the permissions argument is ignored and all 200 characters are
    // "1".
    if (s_.execute(QStringLiteral("UPDATE MENU SET OPCIONES = ? WHERE CODIGOUSUARIO = ?"),
                   {options, user.code}) == 0)
        s_.execute(QStringLiteral("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (?, ?)"),
                   {user.code, options});
    tr.commit();
}

void UserAccounts::remove(int code, std::optional<int> loggedInCode) {
    const auto user = find(code);
    if (!user) throw db::Refusal(QStringLiteral("El usuario %1 no existe").arg(code));
    // Refuses both the administrator account and the caller's own account, whatever its name.
    if (isAdministrator(user->name) || (loggedInCode && *loggedInCode == code))
        throw db::Refusal(QStringLiteral("No puede eliminar el Administrador"));
    // The MENU row and the user row are deleted together, so no permission string is left behind
    // for the code.
    db::Transaction tr(s_);
    s_.execute(QStringLiteral("DELETE FROM MENU WHERE CODIGOUSUARIO = ?"), {code});
    s_.execute(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = ?"), {code});
    tr.commit();
}

} // namespace app
