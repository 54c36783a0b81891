#pragma once
// What is ordered against a requisition is checked and written while its COMITECOMPRAS row is locked,
// so that two workstations ordering against it at once are taken one after the other and together
// never order more than it holds.

#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace purchasing {

// Runs work in a transaction (a savepoint inside the caller's) that first locks the company's
// requisition; refuses "No Existe Requisicion" when there is none. While another workstation holds
// the row the whole step is tried again a moment later, for a few seconds at most; a conflict that
// outlasts them reaches the caller as the engine's error.
void lockedOnRequisition(db::Session& session, const QString& empresa, int requisicion,
                         const std::function<void()>& work);

} // namespace purchasing
