#pragma once
// A measurement of the batch postings: documents posted once each and then re-posted as one range,
// on an empty stand-in ledger and on a full one; the cost-of-sales voucher of the last full month's
// sales beside the raw sum of their cost and a bare insert of its rows; and an inflation adjustment of
// the marked items beside a bare insert of its lines. Meant for a CLI subcommand; it writes real rows
// in both databases.

#include "bench/Timing.h"

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace bench {

struct BatchBenchOptions {
    int documents = 1000;
    int linesPerDocument = 20;
    qint64 ledgerLines = 1000000; // voucher lines of the full ledger
    int adjustedItems = 3000;
    quint32 seed = 17;
};

struct RepostingRound {
    qint64 ledgerLines = 0;
    double firstSeconds = 0;
    Timing first; // ms per document, the automatic posting
    double repostSeconds = 0;
    Timing repost; // ms per document, the re-posting of the range
    int failures = 0;
};

struct BatchBenchResult {
    int documents = 0;
    RepostingRound empty;
    RepostingRound full;
    double fillSeconds = 0;

    QDate costFrom, costTo;
    int costLines = 0;        // source lines of the cost voucher
    double rawSumSeconds = 0; // SELECT ... SUM ... GROUP BY account over the same lines
    double planSeconds = 0;   // the voucher's read
    double writeSeconds = 0;  // its write into an empty key
    double bareSeconds = 0;   // its rows inserted bare
    double replaceSeconds = 0;

    int adjustedItems = 0;
    int adjustmentLines = 0;
    double adjustReadSeconds = 0; // the value read alone
    double adjustSeconds = 0;     // the whole adjustment: checks, read and write
    double adjustBareSeconds = 0;
};

BatchBenchResult benchBatch(db::Session& inventory, db::Session& ledger, const BatchBenchOptions& options,
                            const std::function<void(const QString&)>& progress = {});

} // namespace bench
