#pragma once
// Writes a posting plan into the ledger in one transaction: the earlier voucher of the document, its
// payable and (unless payments were recorded against it) its receivable go, and the header, lines,
// third party and new open item come, together or not at all. Only this document's rows are deleted,
// found by their keys.

#include "accounting/PostingPlan.h"

#include <functional>

namespace db {
class Session;
}

namespace accounting {

class LedgerWriter {
  public:
    using Progress = std::function<void(const QString&)>;

    static inline const QString kReceivableKept =
        QStringLiteral("la cuenta por cobrar tiene abonos: se conserva");

    // Writes the plan; the plan is updated to what was written (a receivable with payments is kept and
    // none written) and gets the warnings of the write (that receivable, a third party that could not be
    // registered). A failure rolls everything back and is refused naming the step and the database's
    // text. `progress` hears the status texts of the window.
    static void write(db::Session& ledger, PostingPlan& plan, const Progress& progress = {});

    // Payments recorded against the document's receivable (CXCABONOS, by company and number).
    static int payments(db::Session& ledger, const QString& compania, int consecutivo);
};

} // namespace accounting
