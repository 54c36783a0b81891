#pragma once
// Moves a one-workstation installation onto a Firebird server: the embedded database (and its ledger)
// is backed up here and restored on the server through the service manager, the backup travelling
// through the connection, then checked as any restore; the embedded files stay as they were. What
// the workstations then need is the installation file's line 7 (and line 5 for the ledger).

#include "operations/Restore.h"

#include <QString>
#include <optional>

namespace operations {

struct MovedDatabase {
    QString from;
    QString to; // "host:/path"
    RestoreOutcome restored;
    double backupSeconds = 0;
    qint64 backupBytes = 0;
};

struct MoveOutcome {
    MovedDatabase inventory;
    std::optional<MovedDatabase> ledger;
    QString line7;
    QString line5;
};

struct MoveRequest {
    db::ConnectionParams inventory; // embedded path
    QString server;                 // "host:/path" (or "host/port:/path") on the server
    std::optional<db::ConnectionParams> ledger;
    QString ledgerServer;
    QString alias; // when set, line 7 names the alias instead of the path
    // The server's credentials (the embedded engine needs none).
    QString user;
    QString password;
};

// Refuses (db::Refusal) a database that is not an embedded file of the right kind, a target that is
// not on a server or already exists there, and a server that does not answer or refuses the login.
MoveOutcome moveToServer(const MoveRequest& request);

// "host" of "host:/path" or "host/port:/path".
QString serverOf(const QString& database);

} // namespace operations
