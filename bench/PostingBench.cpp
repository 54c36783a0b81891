/*
 * Measures AutomaticPosting on documents this file makes itself. makeDocuments sets the first
 * company to post to itself, upserts the posting sale type BCV, and inserts o.documents headers of
 * random lines after the last BCV consecutive, returning one PostingRequest each. round removes
 * BCV and BCF vouchers and CXC rows, then times three passes over the same requests: a first
 * posting that keeps each PostingPlan, a second posting of the same documents, and floorInsert of
 * the kept plans. benchPosting runs one round, fills the ledger with BCG vouchers, and runs a
 * second round.
 */
#include "bench/PostingBench.h"

#include "accounting/AutomaticPosting.h"
#include "accounting/LedgerRows.h"
#include "accounting/LedgerWriter.h"
#include "bench/LedgerFill.h"
#include "movements/DocumentCompletion.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <stdexcept>

namespace bench {

namespace {

// kType is both the sale document type and the voucher type, so clearRound and the
// lines-per-voucher count find posted vouchers under this code.
const QString kType = QStringLiteral("BCV");   // the benchmark's sale type and voucher type
const QString kFloor = QStringLiteral("BCF");  // the voucher type the floor writes
const QString kFiller = QStringLiteral("BCG"); // the generated vouchers

// A sale type that posts, and documents of random items for the first company's first third party.
std::vector<movements::PostingRequest> makeDocuments(db::Session& s, const PostingBenchOptions& o) {
    const auto company = s.first(QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESAS ORDER BY EMPRESA"));
    const auto party = s.first(QStringLiteral("SELECT FIRST 1 NIT FROM PROVEEDORES ORDER BY NIT"));
    std::vector<int> items;
    for (const auto& r : s.all(QStringLiteral("SELECT FIRST 2000 PRODUCTO FROM PRODUCTOS ORDER BY PRODUCTO")))
        items.push_back(r.at(0).toInt());
    if (!company || !party || items.empty())
        throw std::invalid_argument("La base no tiene empresa, tercero o productos: créela con bench-data");
    const QString empresa = company->at(0).toString();
    db::Transaction t(s);
    // Only a company whose EMPRESACONTABILIZA is null or empty is changed; an existing value is
    // kept.
    s.execute(QStringLiteral("UPDATE EMPRESAS SET EMPRESACONTABILIZA = EMPRESA WHERE EMPRESA = ? AND "
                             "COALESCE(EMPRESACONTABILIZA, '') = ''"),
              {empresa});
    s.execute(
        QStringLiteral("UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CUENTAS, "
                       "DOCUMENTOLEGALIZACION, CUENTACONTABLEV) VALUES (?, 'VENTA CONTABILIZADA', 'R', 'V', "
                       "'S', ?, '13050501') MATCHING (DOCUMENTO)"),
        {kType, kType});
    // Numbers continue after this company's highest BCV consecutive, so repeated runs add
    // documents instead of colliding. For example, a maximum of 400 starts at 401.
    const int first =
        s.scalar(QStringLiteral("SELECT COALESCE(MAX(CONSECUTIVO), 0) FROM MOVIMIENTO WHERE EMPRESA = ? AND "
                                "DOCUMENTO = ?"),
                 {empresa, kType})
            .toInt() +
        1;
    // Seeded from the options, so a given seed draws the same quantities, prices and items.
    QRandomGenerator random(o.seed);
    db::Statement header(
        s, QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                          "FECHAFACTURA, CLIENTE, FACTURA, PLAZO, STATUS) "
                          "VALUES (?, ?, ?, 1, ?, ?, ?, ?, 30, 'C')"));
    db::Statement line(
        s, QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, "
                          "PRODUCTO, CENTROCOSTOS, CANTIDAD, SUBTOTAL, VALORIVA, VALORDESCUENTO, "
                          "COSTO, BODEGA) VALUES (?, ?, ?, ?, ?, '01', ?, ?, ?, ?, ?, 1)"));
    std::vector<movements::PostingRequest> requests;
    const QDateTime date(QDate::currentDate(), QTime());
    for (int d = 0; d < o.documents; ++d) {
        const int number = first + d;
        header.bind(db::Params{empresa, kType, number, date, date, party->at(0), number});
        header.execute();
        for (int l = 1; l <= o.linesPerDocument; ++l) {
            // Quantity is 1 to 20 and unit price 100 to 5099. One line in four gets a rounded 5%
            // discount, and VAT is 19% of subtotal minus discount. For example, 3 × 1100 = 3300,
            // discount 165, VAT round(3135 × 0.19) = 596. Cost is 50 to 3049.
            const double quantity = 1 + random.bounded(20);
            const double subtotal = quantity * (100 + random.bounded(5000));
            const double discount = random.bounded(4) == 0 ? std::round(subtotal * 0.05) : 0;
            line.bind(db::Params{empresa, kType, number, l, items[size_t(random.bounded(int(items.size())))],
                                 -quantity, subtotal, std::round((subtotal - discount) * 0.19), discount,
                                 double(50 + random.bounded(3000))});
            line.execute();
        }
        movements::PostingRequest r;
        r.document = {empresa, kType, number};
        r.fecha = date;
        r.costOfSales = true;
        requests.push_back(r);
    }
    // All documents and lines are committed in one transaction, before any timing starts.
    t.commit();
    return requests;
}

// The same rows a posting writes, inserted bare under another voucher type, one transaction per
// document.
void floorInsert(db::Session& ledger, accounting::PostingPlan plan) {
    // The plan is a copy, so retyping it to BCF leaves the kept plan untouched; clearRound removes
    // these rows too.
    plan.voucher.key.tipo = kFloor;
    db::Transaction t(ledger);
    accounting::LedgerRows rows(ledger);
    rows.insertHeader(plan.voucher.key, plan.voucher.fecha);
    for (const auto& l : plan.voucher.lines)
        rows.insertLine(plan.voucher, l);
    // A CXC row is written only for plans that carry a receivable, under the floor type.
    if (plan.receivable)
        ledger.execute(
            QStringLiteral("INSERT INTO CXC (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, VALOR) "
                           "VALUES (?, ?, ?, ?)"),
            {plan.voucher.key.numero, plan.voucher.key.compania, kFloor, plan.receivable->valor});
    t.commit();
}

// The benchmark's own vouchers go, so that a round's first postings are first ones.
void clearRound(db::Session& ledger) {
    // Deletes lines, then headers, then receivables, for BCV and BCF only; the BCG fill vouchers
    // stay.
    ledger.execute(QStringLiteral("DELETE FROM MOVIMIENTOCONTABLE WHERE CODIGOTIPOCOMPROBANTE IN (?, ?)"),
                   {kType, kFloor});
    ledger.execute(QStringLiteral("DELETE FROM COMPROBANTECONTABLE WHERE CODIGOTIPOCOMPROBANTE IN (?, ?)"),
                   {kType, kFloor});
    ledger.execute(QStringLiteral("DELETE FROM CXC WHERE CODIGOTIPODOCUMENTO IN (?, ?)"), {kType, kFloor});
}

PostingRound round(db::Session& inventory, db::Session& ledger,
                   const std::vector<movements::PostingRequest>& docs) {
    PostingRound r;
    clearRound(ledger);
    // Counted after clearing, so in the full round this is the fill alone.
    r.ledgerLines = ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE")).toLongLong();
    const QDate today = QDate::currentDate();
    std::vector<accounting::PostingPlan> plans;
    // Runs `once` for each document index, keeping per-call milliseconds for summarize and the
    // whole loop's seconds.
    auto timeAll = [&](double* seconds, Timing* timing, const std::function<void(std::size_t)>& once) {
        std::vector<double> ms;
        QElapsedTimer all;
        all.start();
        for (std::size_t i = 0; i < docs.size(); ++i) {
            QElapsedTimer t;
            t.start();
            once(i);
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        *seconds = double(all.nsecsElapsed()) / 1e9;
        *timing = summarize(ms);
    };
    // Must run before the floor pass, which reads plans by the same index as docs.
    timeAll(&r.firstSeconds, &r.first, [&](std::size_t i) {
        plans.push_back(accounting::AutomaticPosting::post(inventory, ledger, docs[i], today));
    });
    // The plan from this second posting is discarded; only the time counts.
    timeAll(&r.replaceSeconds, &r.replacement,
            [&](std::size_t i) { accounting::AutomaticPosting::post(inventory, ledger, docs[i], today); });
    timeAll(&r.floorSeconds, &r.floor, [&](std::size_t i) { floorInsert(ledger, plans[i]); });
    return r;
}

} // namespace

PostingBenchResult benchPosting(db::Session& inventory, db::Session& ledger, const PostingBenchOptions& o,
                                const std::function<void(const QString&)>& progress) {
    auto tell = [&](const QString& text) {
        if (progress) progress(text);
    };
    PostingBenchResult result;
    // The same documents serve both rounds.
    const auto docs = makeDocuments(inventory, o);
    result.documents = int(docs.size());
    tell(QStringLiteral("%1 documentos de %2 líneas creados").arg(docs.size()).arg(o.linesPerDocument));
    result.empty = round(inventory, ledger, docs);
    tell(QStringLiteral("contabilidad vacía medida; llenándola hasta %1 líneas").arg(o.ledgerLines));
    QElapsedTimer filling;
    filling.start();
    // The generated vouchers alone fill the ledger to the size asked for.
    clearRound(ledger);
    // The fill vouchers go to the first document's company under BCG, which no round deletes.
    fillLedger(ledger, o.ledgerLines, docs.front().document.empresa, kFiller);
    // The fill time includes the clearRound before it.
    result.fillSeconds = double(filling.nsecsElapsed()) / 1e9;
    result.full = round(inventory, ledger, docs);
    // Integer division of the BCV lines left by the full round, with max keeping the divisor at
    // least 1. For example, 4200 lines over 200 documents give 21.
    result.linesPerVoucher = ledger
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE WHERE "
                                                        "CODIGOTIPOCOMPROBANTE = ?"),
                                         {kType})
                                 .toInt() /
                             std::max(1, result.documents);
    return result;
}

} // namespace bench
