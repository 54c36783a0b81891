/*
 * Re-posts a range of documents: it lists the keys from MOVIMIENTO, then for each one builds its
 * posting request, reads its rows, plans through PostingRules::planReposting and writes with
 * LedgerWriter, recording one RepostedDocument per document reached. Progress is called before
 * each document and can stop the run, and Posted hears each outcome. A map of the voucher keys
 * written so far refuses a second document that would land on the same key. Refusals and database
 * errors are caught per document, so one failure is recorded and the loop goes on.
 */
#include "accounting/Reposting.h"

#include "accounting/LedgerWriter.h"
#include "accounting/PostingRules.h"
#include "accounting/SourceDocument.h"
#include "accounting/VoucherText.h"
#include "movements/DocumentCompletion.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <map>
#include <tuple>

namespace accounting {

namespace {

// Names the document as "empresa documento consecutivo" in the duplicate-key refusal.
QString documentText(const movements::HeaderKey& k) {
    return QStringLiteral("%1 %2 %3").arg(k.empresa, k.documento).arg(k.consecutivo);
}

using KeyTuple = std::tuple<QString, QString, int>;

} // namespace

// The read's refusal joins its problems with '\n', so replacing them with spaces keeps each
// document's result on one line.
QString RepostedDocument::result() const {
    // One line per document: the engine's detail follows the reason on the same line.
    if (failed())
        return QStringLiteral("Error: ") + QString(error).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString text = balanced ? PostingRules::kBalanced : PostingRules::kUnbalanced;
    for (const QString& w : warnings)
        text += QStringLiteral(" Aviso: ") + w;
    return text;
}

// Only documents the run reached are listed, so after a cancellation the unreached ones are not
// counted.
int RepostingResult::failures() const {
    int n = 0;
    for (const auto& d : documents)
        n += d.failed() ? 1 : 0;
    return n;
}

QString RepostingResult::summary() const {
    // Three documents with one failure give "Documentos 3: contabilizados 2, con error 1";
    // balanced and unbalanced vouchers both count as posted.
    const int n = int(documents.size()), failed = failures();
    return QStringLiteral("Documentos %1: contabilizados %2, con error %3")
        .arg(n)
        .arg(n - failed)
        .arg(failed);
}

// The text is trimmed first, so " 12 " gives 12, while "12a" or an empty text refuses and quotes
// the typed text as it was.
int Reposting::number(const QString& typed, const QString& field) {
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    if (!ok)
        throw db::Refusal(QStringLiteral("%1 debe ser un número entero: \"%2\". No se contabilizó nada.")
                              .arg(field, typed));
    return value;
}

QString Reposting::noDocuments(const RepostingRequest& r) {
    return QStringLiteral("No hay documentos %1 del %2 al %3").arg(r.documento).arg(r.desde).arg(r.hasta);
}

std::vector<movements::HeaderKey> Reposting::documents(db::Session& s, const RepostingRequest& r) {
    QString sql = QStringLiteral("SELECT EMPRESA, DOCUMENTO, CONSECUTIVO FROM MOVIMIENTO WHERE DOCUMENTO = ? "
                                 "AND CONSECUTIVO >= ? AND CONSECUTIVO <= ?");
    db::Params params{r.documento, r.desde, r.hasta};
    // The company condition and its parameter are added together, so the placeholders stay in step
    // with the bound values; a range with desde above hasta simply finds nothing.
    if (!r.empresa.isEmpty()) {
        sql += QStringLiteral(" AND EMPRESA = ?");
        params.add(r.empresa);
    }
    sql += QStringLiteral(" ORDER BY EMPRESA, CONSECUTIVO");
    std::vector<movements::HeaderKey> keys;
    for (const db::Row& row : s.all(sql, params))
        keys.push_back({row.text("EMPRESA"), row.text("DOCUMENTO"), row.integer("CONSECUTIVO")});
    return keys;
}

RepostingResult Reposting::run(db::Session& inventory, db::Session& ledger, const RepostingRequest& request,
                               const Progress& progress, const Posted& posted) {
    RepostingResult result;
    const auto keys = documents(inventory, request);
    // The voucher keys written in this run, with the document that wrote each.
    std::map<KeyTuple, movements::HeaderKey> written;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Returning false sets cancelled before the current document is touched, so it is not
        // listed; the documents already done stay in the result.
        if (progress && !progress(int(i), int(keys.size()), keys[i])) {
            result.cancelled = true;
            break;
        }
        RepostedDocument done;
        done.key = keys[i];
        try {
            const auto postingRequest =
                movements::DocumentCompletion::postingRequest(inventory, keys[i], request.costOfSales);
            PostingPlan plan =
                PostingRules::planReposting(SourceReader::read(inventory, keys[i]), postingRequest);
            done.rule = plan.rule;
            const VoucherKey& k = plan.voucher.key;
            const KeyTuple tuple{k.compania, k.tipo, k.numero};
            // The check comes before the write, so the first document's voucher is never replaced;
            // the key is recorded only after a successful write, so a failed write does not block
            // a later document with the same key.
            if (const auto first = written.find(tuple); first != written.end())
                throw db::Refusal(
                    QStringLiteral("El comprobante %1 %2 de la empresa %3 ya lo escribió el documento "
                                   "%4 en esta corrida; no se reemplaza")
                        .arg(k.tipo)
                        .arg(k.numero)
                        .arg(k.compania, documentText(first->second)));
            LedgerWriter::write(ledger, plan);
            written.emplace(tuple, keys[i]);
            done.lines = int(plan.voucher.lines.size());
            done.debits = plan.voucher.debits();
            done.credits = plan.voucher.credits();
            done.balanced = plan.voucher.balanced();
            done.warnings = plan.warnings;
        } catch (const db::Refusal& r) {
            done.error = r.text();
        } catch (const db::DbError& e) {
            done.error = e.userText();
        }
        // Posted also hears failed documents, and hears each one before it is moved into the
        // result.
        if (posted) posted(done);
        result.documents.push_back(std::move(done));
    }
    return result;
}

} // namespace accounting
