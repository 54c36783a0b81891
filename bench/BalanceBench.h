#pragma once
// The reads the stored stock periods serve, each timed beside the raw sum over the same lines: the
// kardex of the busiest item over a year (to the end of the data pass), the balance of every item at
// a cut-off date (the "saldos" data pass), and the warehouse balance a line post reads.

#include "bench/Timing.h"

#include <QDate>
#include <QtGlobal>

namespace db {
class Session;
}

namespace bench {

struct BalanceBenchResult {
    qint64 lines = 0;
    int items = 0;
    int periods = 0; // closed periods of the company
    int busiestItem = 0;
    qint64 busiestLines = 0;
    QDate lastDay;                  // of the history
    Timing kardex, kardexRaw;       // the busiest item's last year
    Timing balances, balancesRaw;   // every item at the cut-off dates
    Timing warehouse, warehouseRaw; // one item in one warehouse now
};

// Throws std::invalid_argument when the database has no line to measure.
BalanceBenchResult benchBalances(db::Session& session, int repeat);

} // namespace bench
