#pragma once
// "Remplaza Cuenta": one account column of the item master replaced over many items at once. For the
// inventory, purchase, sale and VAT accounts every item that carries the current item's account gets
// the new one (an empty account matches every item whose account is empty); the production and sample
// accounts go to every item. The column comes from a fixed list, the values are bound, and the count
// is read first so that the user is asked with it.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace master {

class AccountReplacement {
  public:
    static inline const QString kTitle = QStringLiteral("Remplaza Cuenta");

    enum class Scope {
        SameAccount, // the items whose account equals the current item's
        EveryItem,   // every item
    };
    struct Target {
        QString column{};
        QString prompt{}; // what the "Remplaza Cuenta" dialog asks
        Scope scope = Scope::SameAccount;
    };

    // The columns that can be replaced; CUENTACONTABLECOSTO has no prompt and is not one of them.
    static const std::vector<Target>& targets();
    // nullopt for a column outside the list.
    static std::optional<Target> target(const QString& column);

    // How many items the replacement would change: those whose `column` matches `current` (or every
    // item for the production and sample accounts). Refuses a column outside the list.
    static int count(db::Session& session, const QString& column, const QVariant& current);
    // The Yes/No question asked before writing.
    static QString question(const QString& column, const QString& newAccount, int items);
    // Replaces in one statement and returns how many items changed. A new account over 16 characters is
    // refused; an empty one changes nothing.
    static int replace(db::Session& session, const QString& column, const QVariant& current,
                       const QString& newAccount);
    // The same for the account of item `producto`, read first.
    static QVariant accountOf(db::Session& session, int producto, const QString& column);
};

} // namespace master
