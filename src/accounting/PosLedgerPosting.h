#pragma once
// The posting of the point-of-sale load's invoices without the posting window: each invoice through
// the automatic posting (read, plan, one ledger transaction), its voucher checked for balance. The
// command line uses it, and so does the load window when the vouchers are not to be shown.

#include "movements/PosSalesLoad.h"

#include <QDate>
#include <functional>

namespace db {
class Session;
}

namespace accounting {

class PosLedgerPosting : public movements::PosInvoicePosting {
  public:
    // `ledger` attaches on first use and throws when the ledger cannot be reached.
    PosLedgerPosting(db::Session& inventory, std::function<db::Session&()> ledger,
                     QDate today = QDate::currentDate());

    void open() override;
    movements::PosPostingOutcome post(const movements::PostingRequest& request) override;

  private:
    db::Session& inventory_;
    std::function<db::Session&()> ledger_;
    QDate today_;
};

} // namespace accounting
