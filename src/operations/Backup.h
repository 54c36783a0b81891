#pragma once
// The online backup of an inventory database or a ledger into a Firebird backup file. Other
// attachments keep working while it runs; the file is written under a temporary name beside the
// target and renamed only when the backup is complete, so a backup that stops half-way leaves no file
// that looks complete, and an earlier backup of the same name stays as it was.

#include "operations/DatabaseKind.h"

#include <QString>
#include <functional>

namespace operations {

struct BackupOutcome {
    QString file;
    DatabaseKind kind = DatabaseKind::Foreign;
    int schemaVersion = 0;
    qint64 bytes = 0;
    double seconds = 0;
};

// What a database to back up must be.
enum class Expect { Inventory, Ledger };

// Refuses (db::Refusal) a database that is missing or of another kind, before anything is written.
void checkSource(const db::ConnectionParams& database, Expect expect);

// Refuses (db::Refusal) a missing database, one of another kind, and a file that cannot be written.
// `progress` hears the bytes written so far; what it throws stops the backup and is rethrown.
BackupOutcome backUp(const db::ConnectionParams& database, const QString& file, Expect expect,
                     const std::function<void(qint64 bytes)>& progress = {});

} // namespace operations
