#pragma once
// The posting rules: which rule a document takes, and the voucher, third party, open item and cash
// receipt offer each rule makes of the document's rows. Nothing here reads or writes a database; the
// rows come from SourceReader and the plan goes to LedgerWriter.

#include "accounting/PostingPlan.h"
#include "accounting/SourceDocument.h"
#include "movements/DocumentCompletion.h"

#include <QDate>

namespace accounting {

class PostingRules {
  public:
    static inline const QString kDebitNoteSkipped =
        QStringLiteral("La nota débito no se contabiliza: su día y mes no son los de hoy");
    static inline const QString kUnbalanced = QStringLiteral("(Revisar!)");
    static inline const QString kBalanced = QStringLiteral("Ok!");
    static inline const QString kDiscountAccount = QStringLiteral("53053501");

    // The rule of the document, chosen on its kind, posting mode and third party; empty for a debit
    // note whose day and month are not today's (`today`'s year is not compared).
    static QString ruleFor(const SourceDocument& doc, const QDate& documentDate, const QDate& today);
    // The plan of the rule ruleFor chooses. A skipped debit note gives a plan that posts nothing and
    // says why in its warnings.
    static PostingPlan plan(const SourceDocument& doc, const movements::PostingRequest& request,
                            const QDate& today);

    // Sales and purchases.
    static PostingPlan ContabilizarDetallado(const SourceDocument& doc,
                                             const movements::PostingRequest& request);
    // Purchases from natural persons: withholdings above 740000, always a payable.
    static PostingPlan ContabilizarDetalladoPersona(const SourceDocument& doc);
    static PostingPlan ContabilizarNc(const SourceDocument& doc, const movements::PostingRequest& request);
    static PostingPlan ContabilizarNd(const SourceDocument& doc);
    // Production, samples and the other stock documents.
    static PostingPlan ContabilizarProduccion(const SourceDocument& doc);
    static PostingPlan ContabilizarDetalladoImportaciones(const SourceDocument& doc);
};

} // namespace accounting
