#pragma once
// What the two cost-of-sales windows share: the status line with the posting's progress texts, the
// grid of the vouchers written, and the posting itself, which asks before an existing voucher is
// replaced.

#include "accounting/CostOfSalesVoucher.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace db {
class Session;
}

namespace accounting {

class CostVoucherView : public QWidget {
    Q_OBJECT

  public:
    explicit CostVoucherView(QWidget* parent = nullptr);

    // Plans with `plan` and writes into the ledger (attached by `ledger`) inside ui::guard, asking
    // through ui::Messages before a voucher is replaced. True when the vouchers were written; they are
    // shown then.
    bool post(const std::function<db::Session&()>& ledger, const std::function<std::vector<Voucher>()>& plan);
    void status(const QString& text);

  private:
    void showVouchers(const std::vector<Voucher>& vouchers);

    QTableWidget* grid_;
    QLabel* totals_;
    QLabel* status_;
};

} // namespace accounting
