#pragma once
// The posting of one movement document, as the window and the command line run it: read the
// document's rows, choose the rule, plan the voucher, write it into the ledger in one transaction.

#include "accounting/LedgerWriter.h"
#include "accounting/PostingPlan.h"
#include "movements/DocumentCompletion.h"

#include <QDate>

namespace db {
class Session;
}

namespace accounting {

class AutomaticPosting {
  public:
    // The plan of the request's document; refused (db::Refusal) when its rows are incomplete.
    // `today` is the date the debit-note rule compares with.
    static PostingPlan plan(db::Session& inventory, const movements::PostingRequest& request,
                            const QDate& today);
    // Plans and writes. A plan that posts nothing (a skipped debit note) writes nothing.
    static PostingPlan post(db::Session& inventory, db::Session& ledger,
                            const movements::PostingRequest& request, const QDate& today,
                            const LedgerWriter::Progress& progress = {});
    // The name of the inventory company the window heads itself with; empty when it has none.
    static QString companyName(db::Session& inventory, const QString& empresa);
};

} // namespace accounting
