#pragma once
// The cash receipt of a cash sale (ReciboDeCaja): its proposed number, and the receipt voucher with
// its RC row written in one transaction. The proposal is the highest receipt voucher of the company
// and type plus one, drawn again as the receipt is written so that a number another workstation took
// meanwhile moves on; a typed number of an existing receipt replaces it only when the user said so.

#include "accounting/PostingPlan.h"

#include <functional>
#include <optional>

namespace db {
class Session;
}

namespace accounting {

class CashReceipt {
  public:
    using Progress = std::function<void(const QString&)>;

    static inline const QString kOffer = QStringLiteral("Imprimimos Recibo de Caja?");
    static inline const QString kQuestion = QStringLiteral("Imprimir Recibo de Caja?");
    static inline const QString kPromptTitle = QStringLiteral("Recibos de Caja");
    static inline const QString kPromptLabel = QStringLiteral("Numero Recibo de Caja ");
    static QString replaceQuestion(int number);

    // Refuses an offer whose document type names no receipt voucher type (DOCUMENTOCR).
    static void check(const ReceiptOffer& offer);
    // The highest receipt voucher of the company and type plus one; 1 when there is none.
    static int proposal(db::Session& ledger, const ReceiptOffer& offer);
    // Whether a receipt of that number exists (its voucher or its RC row).
    static bool exists(db::Session& ledger, const ReceiptOffer& offer, int number);

    // Writes the receipt and returns its number. Without `number`: the next free one. With it: that
    // number; an existing receipt of that number is deleted and written again when `replace`, refused
    // otherwise.
    static int write(db::Session& ledger, const ReceiptOffer& offer, std::optional<int> number, bool replace,
                     const Progress& progress = {});

    // The receipt voucher as it is written.
    static Voucher voucher(const ReceiptOffer& offer, int number);
};

} // namespace accounting
