#pragma once
// Fills a stand-in ledger with generated vouchers, so the posting benchmarks can measure against a
// ledger of realistic size.

#include <QString>
#include <QtGlobal>

namespace db {
class Session;
}

namespace bench {

// Vouchers of 20 lines of type `voucherType` for company `compania` until the ledger holds `lines`
// voucher lines, 1,000 vouchers per transaction.
void fillLedger(db::Session& ledger, qint64 lines, const QString& compania, const QString& voucherType);

} // namespace bench
