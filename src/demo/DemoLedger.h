#pragma once
// The demo's stand-in ledger rows: an account plan holding every account the demo's items, document
// types, companies and third parties and the posting rules post to, the voucher types of the demo's
// document types and cash receipts, the cities, and a few third parties, so that the demo posts on a
// fresh machine. Loading twice changes nothing.

#include "platform/db/Session.h"

namespace demo {

class DemoLedger {
  public:
    // Fills `ledger`, a stand-in ledger with its schema. With `inventory` (the demo database), its
    // accounts, companies' voucher types and first third parties are taken from there as well.
    static void load(db::Session& ledger, db::Session* inventory = nullptr);
};

} // namespace demo
