#pragma once
// "Pasa Cuenta": gives every item of one group and sub-group the same inventory account, chosen from
// the accounts each pair's items carry now.

#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Session;
}

namespace master {

// The account "Pasa Cuenta" proposes.
inline const QString kDefaultInventoryAccount = QStringLiteral("145510");

// A group and sub-group of items with an inventory account their items carry (PRODUCTOPUCCUENTA), as
// stored.
struct GroupAccount {
    QVariant grupo{};
    QVariant subgrupo{};
    QVariant cuenta{};
};

// Every pair of group and sub-group with each account its items carry, by group and sub-group.
std::vector<GroupAccount> groupAccounts(db::Session& session);

// Sets PRODUCTOS.CUENTACONTABLE for the items of (grupo, subgrupo) in one statement and returns how
// many items changed. An account longer than 16 characters is refused with a db::Refusal
// before anything is written.
int assignInventoryAccount(db::Session& session, const QString& grupo, int subgrupo, const QString& cuenta);

} // namespace master
