#pragma once
// The physical count on a long history, each step timed once: every item's balance read through the
// stored stock periods and through SALDOS, preparing the cards, the check and the adjustment from the
// cards. It writes: the company's cards are replaced and two adjustment documents are added.

#include <QString>

namespace db {
class Session;
}

namespace bench {

struct CountBenchResult {
    QString empresa;
    qint64 lines = 0;
    int items = 0; // items with a balance row
    int cards = 0;
    double balances = 0;    // seconds, through the stored periods
    double balancesRaw = 0; // seconds, summing the lines through SALDOS
    double prepare = 0;
    double check = 0;
    double adjust = 0;
    int surplusLines = 0;
    int shortageLines = 0;
};

// The company with the most lines when `empresa` is empty. Throws std::invalid_argument when there
// is nothing to count or no document type that adds and one that removes stock.
CountBenchResult benchCount(db::Session& session, QString empresa);

} // namespace bench
