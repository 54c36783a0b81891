#pragma once
// A measurement of the automatic posting: documents of a fixed number of lines, made in a benchmark
// inventory, each posted into a stand-in ledger twice (the first posting, then its replacement), first
// on an empty ledger and again once generated vouchers fill it; and the floor, the same rows inserted
// bare, one transaction per document. Meant for a CLI subcommand; it writes real rows in both.

#include "bench/Timing.h"

#include <QtGlobal>
#include <functional>

namespace db {
class Session;
}

namespace bench {

struct PostingBenchOptions {
    int documents = 200;
    int linesPerDocument = 20;
    qint64 ledgerLines = 1000000; // voucher lines the ledger holds for the second round
    quint32 seed = 11;
};

struct PostingRound {
    qint64 ledgerLines = 0; // before the round
    double firstSeconds = 0;
    Timing first; // ms per document
    double replaceSeconds = 0;
    Timing replacement; // ms per document
    double floorSeconds = 0;
    Timing floor; // ms per document, bare inserts
};

struct PostingBenchResult {
    int documents = 0;
    int linesPerVoucher = 0;
    PostingRound empty;
    PostingRound full;
    double fillSeconds = 0;
};

// Makes the documents in `inventory` (a benchmark history with items, a company and a third party),
// posts them into `ledger` (an empty stand-in ledger) and fills the ledger in between. Throws
// std::invalid_argument when the inventory lacks what documents need.
PostingBenchResult benchPosting(db::Session& inventory, db::Session& ledger,
                                const PostingBenchOptions& options,
                                const std::function<void(const QString&)>& progress = {});

} // namespace bench
