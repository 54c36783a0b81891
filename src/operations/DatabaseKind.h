#pragma once
// What a database is to this program (its inventory, its stand-in ledger, the accounting product's
// ledger, or none of them), its schema version and the tables whose rows a backup and a restore count.

#include "platform/db/ConnectionParams.h"
#include "platform/db/Session.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace operations {

enum class DatabaseKind { Inventory, StandInLedger, Ledger, Foreign };

DatabaseKind kindOf(db::Session& session);
// The schema version of an inventory database or a stand-in ledger; 0 for any other.
int schemaVersion(db::Session& session, DatabaseKind kind);
// The main tables of that kind of database that exist in it.
QStringList mainTables(db::Session& session, DatabaseKind kind);

// Attaches to an existing database, refusing (db::Refusal) in Spanish when there is none at that
// path or the engine refuses the attachment (wrong password, no server, not a database).
std::unique_ptr<db::Session> attachExisting(const db::ConnectionParams& params);
// Whether a database answers at that path; refuses as attachExisting does when the question cannot
// be answered (no server, wrong password).
bool exists(const db::ConnectionParams& params);

} // namespace operations
