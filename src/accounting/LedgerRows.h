#pragma once
// The ledger's rows as the postings write them: a voucher header, its lines with the fields every
// line shares (user 1, currency "1", empty PLACA, the time of writing), and the deletion of a voucher
// by its key. Statements are prepared once per voucher and every value is bound.

#include "accounting/PostingPlan.h"

#include <memory>

namespace db {
class Session;
class Statement;
} // namespace db

namespace accounting {

class LedgerRows {
  public:
    explicit LedgerRows(db::Session& ledger);
    ~LedgerRows();

    // Deletes the voucher's lines, then its header; returns the lines deleted.
    int deleteVoucherLines(const VoucherKey& key);
    int deleteVoucherHeader(const VoucherKey& key);
    void insertHeader(const VoucherKey& key, const QDateTime& fecha);
    void insertLine(const Voucher& voucher, const VoucherLine& line);

  private:
    db::Session& ledger_;
    std::unique_ptr<db::Statement> line_;
    QDateTime recorded_;
};

} // namespace accounting
