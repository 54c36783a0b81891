#pragma once
// The point-of-sale sales load on a generated history: a sales file of invoices over the base's items
// loaded without posting, beside the same rows inserted bare into a plain table.

#include <QString>

namespace db {
class Session;
}

namespace bench {

struct PosBenchOptions {
    int lines = 50000;
    int perInvoice = 5;
};

struct PosBenchResult {
    QString empresa, documento; // where the invoices went: a new sales type made for the run
    int lines = 0;
    int invoices = 0;
    double loadSeconds = 0; // reading, checking and writing the file
    double rawSeconds = 0;  // the bare prepared insert, 1,000 rows per commit
    // The same headers and lines written bare into MOVIMIENTO and MOVIMIENTODETALLE under another new
    // type, line triggers deferred, as many lines per commit as the load: what the tables' own keys and
    // indexes cost.
    double tablesSeconds = 0;

    double linesPerSecond() const { return loadSeconds > 0 ? lines / loadSeconds : 0; }
    double floorPerSecond() const { return rawSeconds > 0 ? lines / rawSeconds : 0; }
    double tablesPerSecond() const { return tablesSeconds > 0 ? lines / tablesSeconds : 0; }
};

// Writes the file into `folder`. Throws std::invalid_argument when the base has no company or item.
PosBenchResult benchPos(db::Session& session, const PosBenchOptions& options, const QString& folder);

} // namespace bench
