#pragma once
// Posting again every document of one type in a range of numbers, of every company or one, in order
// of company and number: each through the re-posting rules and the ledger write step in a
// transaction of its own, so a document that fails leaves the ledger as it was for that document,
// is listed with the reason, and the run goes on. Two documents that would write the same voucher
// key in one run are an error, not a silent replacement.

#include "accounting/PostingPlan.h"
#include "movements/HeaderRules.h"

#include <functional>
#include <vector>

namespace db {
class Session;
}

namespace accounting {

// One document of the run and what became of it.
struct RepostedDocument {
    movements::HeaderKey key;
    QString rule;
    int lines = 0;
    double debits = 0, credits = 0;
    bool balanced = true;
    QStringList warnings;
    QString error; // empty: posted

    bool failed() const { return !error.isEmpty(); }
    // "Ok!", "(Revisar!)", either followed by " Aviso: ..." per warning, or "Error: ...".
    QString result() const;
};

struct RepostingResult {
    std::vector<RepostedDocument> documents;
    bool cancelled = false;
    int failures() const;
    // "Documentos 2: contabilizados 1, con error 1"
    QString summary() const;
};

struct RepostingRequest {
    QString documento;
    int desde = 1, hasta = 1;
    QString empresa;          // empty: every company
    bool costOfSales = false; // "Contabiliza Costo de Ventas"
};

class Reposting {
  public:
    static inline const QString kFrom = QStringLiteral("Nùmero Incial");
    static inline const QString kTo = QStringLiteral("Nùmero Final");

    // A typed number of the range; db::Refusal naming the field when it is not a whole number.
    static int number(const QString& typed, const QString& field);
    // "No hay documentos D del N al M"
    static QString noDocuments(const RepostingRequest& request);

    // The documents of the range, by company and number.
    static std::vector<movements::HeaderKey> documents(db::Session& inventory,
                                                       const RepostingRequest& request);

    // Hears each document before it is posted (index from 0); false stops the run there.
    using Progress = std::function<bool(int index, int total, const movements::HeaderKey& document)>;
    // Hears what became of each document as soon as it is done.
    using Posted = std::function<void(const RepostedDocument& document)>;
    // Posts each document of the range; what each became of is in the result.
    static RepostingResult run(db::Session& inventory, db::Session& ledger, const RepostingRequest& request,
                               const Progress& progress = {}, const Posted& posted = {});
};

} // namespace accounting
