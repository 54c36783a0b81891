#pragma once
// Users and their MENU rows, saved and deleted together: the rules the users window and the command
// line share. CLAVE keeps the password as typed, the form the login compares; it is never read back
// for showing.

#include "platform/db/Session.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace app {

struct UserRecord {
    int code = 0;    // CODIGO
    QString name;    // NOMBRE
    QString type;    // ACTIVO: "1" to "4", or a stored type kept as it is
    QDate expires;   // FECHAVENCIMIENTO
    QDateTime stamp; // FECHAHORA, set on insert
    bool hasPassword = false;
};

class UserAccounts {
  public:
    static constexpr int kMaxPassword = 15;

    explicit UserAccounts(db::Session& session) : s_(session) {}

    // The administrator names of the users window: their strings allow everything and they cannot be
    // deleted.
    static bool isAdministrator(const QString& name);

    std::optional<UserRecord> find(int code);
    // Every user, by NOMBRE: the users window's grid.
    std::vector<UserRecord> list();

    // Writes the user and its permission string in one transaction (the MENU row updated or
    // inserted). An empty password and confirmation on a change keep the stored password; a typed
    // one must match its confirmation and fit 15 characters. A name another user has is refused.
    void save(const UserRecord& user, bool creating, const QString& password, const QString& confirmation,
              const QString& permissions);

    // Deletes the user with its MENU row. Administrators and the user logged in here are refused.
    void remove(int code, std::optional<int> loggedInCode);

  private:
    db::Session& s_;
};

} // namespace app
