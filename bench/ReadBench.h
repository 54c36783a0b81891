#pragma once
// A measurement of the reads a line post and a master delete make, on an existing database (such as one
// filled by the benchmark history generator): an item's stock in a warehouse, its cost before a date
// summed from the lines and read from the entry totals, and the check before a master row is deleted.

#include "bench/Timing.h"

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace db {
class Session;
}

namespace bench {

struct ReadBenchResult {
    qint64 lines = 0; // lines of the history
    int items = 0;
    // `repeat` random items, warehouses and dates, the same for every run; warm times.
    Timing stock;          // SALDOSBODEGA
    Timing costFromLines;  // the entry lines before a date, summed
    Timing costFromTotals; // the same figure from the entry totals, as the line rules read it
    // The check before deleting a master row, with a key nothing uses: the worst case, as every using
    // table is searched to the end. Per table, in milliseconds, one cold run each.
    std::vector<std::pair<QString, double>> unusedKeyChecks;
    // The same question of the lines without an index (a scan of every line), in the same run: what
    // each check of the lines would cost if it read the table.
    double lineScan = 0;
};

// Throws std::invalid_argument when the database has no item, warehouse or company to measure.
ReadBenchResult benchReads(db::Session& session, int repeat);

} // namespace bench
