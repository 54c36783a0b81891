#pragma once
// The authoriser a user acts as when drawing up or approving requisitions: the user's POSCAJEROS row,
// found by CLAVE, the user's code written as text (blanks around it do not count).

#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace purchasing {

struct Authoriser {
    double cedula = 0; // the identity number stamped on what the user signs
    QString nombre{};
    QString clave{};
    bool mayPrint = false; // IMPRIMIR "S"
    int nivel = 0;         // NIVEL as a number; 0 when empty or not a number
};

// A user as purchasing sees it: the code and the type (USUARIOS.ACTIVO).
struct PurchasingUser {
    int code = 0;
    QString name{};
    QString type{};
};

class Authorisers {
  public:
    // The authoriser record of the user of that code; nullopt when the user has none. With several,
    // the lowest identity number.
    static std::optional<Authoriser> forUser(db::Session& session, int userCode);
    // The user of that code; nullopt when there is none.
    static std::optional<PurchasingUser> user(db::Session& session, int userCode);
};

} // namespace purchasing
