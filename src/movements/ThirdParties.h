#pragma once
// The third party (PROVEEDORES) a movement header names, as the header window shows it, and the one
// typed into that window when its NIT is not registered yet.

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Session;
}

namespace movements {

struct ThirdParty {
    QString nombre{};
    QVariant direccion{}; // NULL when none is stored
};

// What the header window asks of a third party it does not know. Empty texts are stored as NULL.
struct NewThirdParty {
    QVariant nit{};
    QString nombre{};
    QString direccion{};
    QString email{};
    QString telefono{};
};

class ThirdParties {
  public:
    // nullopt when the NIT is NULL or no third party has it.
    static std::optional<ThirdParty> find(db::Session& session, const QVariant& nit);

    // Registers the third party with its texts trimmed. A NIT that is taken reaches the caller as
    // db::DbError, and nothing is written.
    static void add(db::Session& session, const NewThirdParty& party);
};

} // namespace movements
