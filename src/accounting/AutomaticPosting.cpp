/*
 * Ties posting together: reads the document's rows from inventory, passes them with the request
 * and date to the posting rules for a plan, and writes the plan into the ledger only when it posts
 * something.
 */
#include "accounting/AutomaticPosting.h"

#include "accounting/PostingRules.h"
#include "accounting/SourceDocument.h"
#include "platform/db/Session.h"

namespace accounting {

PostingPlan AutomaticPosting::plan(db::Session& inventory, const movements::PostingRequest& request,
                                   const QDate& today) {
    return PostingRules::plan(SourceReader::read(inventory, request.document), request, today);
}

PostingPlan AutomaticPosting::post(db::Session& inventory, db::Session& ledger,
                                   const movements::PostingRequest& request, const QDate& today,
                                   const LedgerWriter::Progress& progress) {
    PostingPlan p = plan(inventory, request, today);
    // The plan is returned even when nothing was written, so callers can tell that a document was
    // skipped.
    if (p.posts()) LedgerWriter::write(ledger, p, progress);
    return p;
}

QString AutomaticPosting::companyName(db::Session& inventory, const QString& empresa) {
    return inventory.scalar(QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE EMPRESA = ?"), {empresa})
        .toString();
}

} // namespace accounting
