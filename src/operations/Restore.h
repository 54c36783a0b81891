#pragma once
// Restores a Firebird backup of an inventory database or a ledger, and checks it before anyone uses
// it: the schema upgrade, the stored stock figures against the lines (verificar-saldos) and the rows
// of the main tables against those the backup holds. The restore always goes into a new database
// beside the target, which takes the target's place only when the restore and its checks succeed; a
// restore that fails leaves the target as it was and nothing beside it.

#include "movements/StockPeriods.h"
#include "operations/DatabaseKind.h"

#include <QString>
#include <vector>

namespace operations {

struct TableCount {
    QString table;
    qint64 inBackup = 0;
    qint64 restored = 0;
};

struct RestoreOptions {
    // Replace an existing database (a file, not a server's database): it is shut down, kept beside
    // under another name, and the restored copy takes its path.
    bool replace = false;
    // Write the recomputed stock figures into the restored copy when they differ from the lines.
    bool correct = false;
};

struct RestoreOutcome {
    DatabaseKind kind = DatabaseKind::Foreign;
    int versionInBackup = 0;
    int version = 0; // after the upgrade
    std::vector<TableCount> counts;
    std::vector<movements::StoredDifference> corrected; // written with RestoreOptions::correct
    QString previous;                                   // where a replaced database was kept
    double seconds = 0;
};

// Refuses (db::Refusal) a missing or unreadable backup file, an existing target without `replace`, a
// backup of another program, a schema newer than this program's, rows missing, stock figures that
// differ from the lines (unless `correct`), and a replaced database that someone is using.
RestoreOutcome restore(const QString& file, const db::ConnectionParams& target,
                       const RestoreOptions& options);

} // namespace operations
