#pragma once
// The cost of the goods sold in a period posted as vouchers: the daily sales (every "FV" line at the
// item's current average cost, one voucher per ledger company, numbered yyyyMMdd) and the cost of one
// document type (its lines at the cost stored on each, for the companies that share the chosen one's
// ledger company, numbered yyyyMM). Planned from the inventory first, refused when the period is
// empty or a line has no item, third party or company; written in one ledger transaction, an
// existing voucher replaced only when the caller confirms it.

#include "accounting/PostingPlan.h"

#include <QDate>
#include <functional>
#include <vector>

namespace db {
class Session;
}

namespace accounting {

struct DailySalesRequest {
    QString tipo = QStringLiteral("CI"); // "Codigo Tipo Comprobante"
    QDate desde, hasta;                  // both days included, whatever the hour of FECHA
};

struct CostRequest {
    QString empresa;   // the company of the average-cost window
    QString documento; // the document type whose lines are costed
    QString tipo = QStringLiteral("CV1");
    QDate desde, hasta;
    QString cuentaDb = QStringLiteral("61352802");
    QString cuentaCr = QStringLiteral("14350101");
};

// A voucher of the plan already in the ledger: its header, lines or both.
struct ExistingVoucher {
    VoucherKey key;
    int lines = 0;
};

// A voucher's amounts by account and side, in account order.
struct AccountTotal {
    QString cuenta, tipo;
    double valor = 0;
};

class CostOfSalesVoucher {
  public:
    static inline const QString kDailyDebit = QStringLiteral("61352801");
    // ITEM is a small integer in the ledger.
    static constexpr int kMaxLines = 32767;

    // The vouchers of each posting; db::Refusal for bad fields, an empty period or a line the
    // inventory cannot complete. Nothing is read of the ledger.
    static std::vector<Voucher> daily(db::Session& inventory, const DailySalesRequest& request);
    static std::vector<Voucher> cost(db::Session& inventory, const CostRequest& request);

    static std::vector<ExistingVoucher> existing(db::Session& ledger, const std::vector<Voucher>& vouchers);
    // "El comprobante T N de la empresa C ya existe (n líneas). ¿Reemplazarlo?"
    static QString replaceQuestion(const ExistingVoucher& voucher);

    using Confirm = std::function<bool(const QString& question)>;
    using Progress = std::function<void(const QString&)>;
    // Writes every voucher in one transaction, replacing an existing one only after `confirm` said
    // yes to its question; a no writes nothing and returns false. A failure rolls everything back and
    // is refused with the database's text.
    static bool write(db::Session& ledger, const std::vector<Voucher>& vouchers, const Confirm& confirm,
                      const Progress& progress = {});

    static std::vector<AccountTotal> byAccount(const Voucher& voucher);
};

} // namespace accounting
