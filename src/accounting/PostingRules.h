#pragma once
// The posting rules: which rule a document takes, and the voucher, third party, open item and cash
// receipt offer each rule makes of the document's rows. Nothing here reads or writes a database; the
// rows come from SourceReader and the plan goes to LedgerWriter.

#include "accounting/PostingPlan.h"
#include "accounting/SourceDocument.h"
#include "movements/DocumentCompletion.h"

#include <QDate>

namespace accounting {

// The parameters that set one generation of the sales-and-purchases and production rules apart from
// the other: the automatic posting's, and the re-posting's with its simpler lines. Both generations
// run the same rules with these values.
struct PostingStyle {
    QString detallado; // the names the rules are reported by
    QString produccion;
    bool documentDate = false; // the voucher is dated, and falls due, from FECHA, not FECHAFACTURA
    QString separator;         // after the reference prefixes "FV", "FC", "SP", "EP", "MU"
    // Item lines net of their discount, each followed by its VAT line; no discount lines and no VAT
    // lines summed over the document.
    bool netItemLines = false;
    bool retentionOnly = false; // RETENCION is the one header amount posted
    // The counter line and the open item take the third party's account (the type's when it has none),
    // and the open item carries it as CUENTADB and CUENTACR.
    bool thirdPartyAccounts = false;
    bool samplesLowerCase = false; // "muestras " on both lines of the other stock documents
    bool offersReceipt = true;
    bool productionReplacesPayable = true;
    ThirdPartyTable thirdPartyTable = ThirdPartyTable::Terceros;

    static const PostingStyle& automatic();
    static const PostingStyle& reposting();
};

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

    // The re-posting's plan: sales and purchases (kind "V" or "C") by RecontabilizarDetallado, every
    // other document by RecontabilizarProduccion.
    static PostingPlan planReposting(const SourceDocument& doc, const movements::PostingRequest& request);

    // Sales and purchases.
    static PostingPlan ContabilizarDetallado(const SourceDocument& doc,
                                             const movements::PostingRequest& request,
                                             const PostingStyle& style = PostingStyle::automatic());
    // Purchases from natural persons: withholdings above 740000, always a payable.
    static PostingPlan ContabilizarDetalladoPersona(const SourceDocument& doc);
    static PostingPlan ContabilizarNc(const SourceDocument& doc, const movements::PostingRequest& request);
    static PostingPlan ContabilizarNd(const SourceDocument& doc);
    // Production, samples and the other stock documents.
    static PostingPlan ContabilizarProduccion(const SourceDocument& doc,
                                              const PostingStyle& style = PostingStyle::automatic());
    static PostingPlan ContabilizarDetalladoImportaciones(const SourceDocument& doc);
};

} // namespace accounting
