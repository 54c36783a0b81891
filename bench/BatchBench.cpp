/*
 * Generates benchmark sale documents, posts each one to the ledger on its own and then re-posts
 * the whole range, first against a ledger cleared of the benchmark's vouchers and then after
 * filling it to a target size. It then times the daily cost-of-sales voucher over the latest days
 * of last month, beside a raw grouped sum and a bare insert of its rows, and times an inflation
 * adjustment beside a bare insert of its lines. benchBatch runs these steps in a fixed order and
 * reports progress between them; makeDocuments must come first, since both rounds post its keys.
 * Both sessions are written to, and the benchmark's own document codes are deleted and recreated
 * on each run.
 */
#include "bench/BatchBench.h"

#include "accounting/AutomaticPosting.h"
#include "accounting/CostOfSalesVoucher.h"
#include "accounting/LedgerRows.h"
#include "accounting/Reposting.h"
#include "bench/LedgerFill.h"
#include "movements/DocumentCompletion.h"
#include "movements/InflationAdjustment.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

namespace bench {

namespace {

// Fixed codes let each run delete exactly the benchmark's own rows before it writes new ones.
const QString kType = QStringLiteral("BRV");   // the benchmark's sale type and voucher type
const QString kFiller = QStringLiteral("BRG"); // the generated vouchers
const QString kBare = QStringLiteral("BRB");   // the voucher type of the bare inserts
const QString kAdjust = QStringLiteral("BRA"); // the adjustment type

// Converts the timer's elapsed nanoseconds to seconds.
double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Sales of random items for the first company's first third party, posting as kType.
std::vector<movements::HeaderKey> makeDocuments(db::Session& s, const BatchBenchOptions& o) {
    // The first company and the first supplier by key; either result is empty when its table has
    // no rows, which is checked below.
    const auto company = s.first(QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESAS ORDER BY EMPRESA"));
    const auto party = s.first(QStringLiteral("SELECT FIRST 1 NIT FROM PROVEEDORES ORDER BY NIT"));
    std::vector<int> items;
    // Up to 2000 items, in key order, form the pool that the random lines draw from.
    for (const auto& r : s.all(QStringLiteral("SELECT FIRST 2000 PRODUCTO FROM PRODUCTOS ORDER BY PRODUCTO")))
        items.push_back(r.at(0).toInt());
    if (!company || !party || items.empty())
        throw std::invalid_argument("La base no tiene empresa, tercero o productos: créela con bench-data");
    const QString empresa = company->at(0).toString();
    // All setup and inserts run in one transaction, which is committed only after the last
    // document.
    db::Transaction t(s);
    // Fills EMPRESACONTABILIZA with the company's own code wherever it is null or empty.
    s.execute(QStringLiteral("UPDATE EMPRESAS SET EMPRESACONTABILIZA = EMPRESA WHERE "
                             "COALESCE(EMPRESACONTABILIZA, '') = ''"));
    // Upserts the sale type with operator 'R', CUENTAS 'S' and itself as DOCUMENTOLEGALIZACION;
    // MATCHING updates the row when it exists, so reruns do not fail on the key.
    s.execute(QStringLiteral(
                  "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CUENTAS, "
                  "DOCUMENTOLEGALIZACION, CUENTACONTABLEV) VALUES (?, 'VENTA RECONTABILIZADA', 'R', 'V', "
                  "'S', ?, '13050501') MATCHING (DOCUMENTO)"),
              {kType, kType});
    // Upserts the adjustment type the same way, with operator 'S' and CUENTAS 'N'.
    s.execute(QStringLiteral("UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CUENTAS) "
                             "VALUES (?, 'AJUSTE POR INFLACION', 'S', 'E', 'N') MATCHING (DOCUMENTO)"),
              {kAdjust});
    // Removes earlier runs' documents of the sale type, deleting the lines before their headers.
    s.execute(QStringLiteral("DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = ?"), {kType});
    s.execute(QStringLiteral("DELETE FROM MOVIMIENTO WHERE DOCUMENTO = ?"), {kType});
    // Seeded, so the items, quantities, prices and discounts repeat for the same options.
    QRandomGenerator random(o.seed);
    db::Statement header(
        s, QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                          "FECHAFACTURA, CLIENTE, FACTURA, PLAZO, STATUS) "
                          "VALUES (?, ?, ?, 1, ?, ?, ?, ?, 30, 'C')"));
    db::Statement line(
        s, QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, "
                          "PRODUCTO, CENTROCOSTOS, CANTIDAD, SUBTOTAL, VALORIVA, VALORDESCUENTO, "
                          "COSTO, BODEGA) VALUES (?, ?, ?, ?, ?, '01', ?, ?, ?, ?, ?, 1)"));
    std::vector<movements::HeaderKey> keys;
    // Every document is dated today at midnight.
    const QDateTime date(QDate::currentDate(), QTime());
    for (int number = 1; number <= o.documents; ++number) {
        // The consecutive number also serves as the invoice number.
        header.bind(db::Params{empresa, kType, number, date, date, party->at(0), number});
        header.execute();
        for (int l = 1; l <= o.linesPerDocument; ++l) {
            // The quantity is 1 to 20 and the subtotal is quantity × (100 to 5099). One line in
            // four on average gets a rounded 5% discount, and VAT is 19% of the subtotal after
            // discount: quantity 3 at 1000 gives 3000, a discount of 150 and VAT round(2850 ×
            // 0.19) = 542.
            const double quantity = 1 + random.bounded(20);
            const double subtotal = quantity * (100 + random.bounded(5000));
            const double discount = random.bounded(4) == 0 ? std::round(subtotal * 0.05) : 0;
            // The quantity is stored negative for the sale, and the cost is drawn between 50 and
            // 3049.
            line.bind(db::Params{empresa, kType, number, l, items[size_t(random.bounded(int(items.size())))],
                                 -quantity, subtotal, std::round((subtotal - discount) * 0.19), discount,
                                 double(50 + random.bounded(3000))});
            line.execute();
        }
        // The keys are in number order 1..documents, so the first and last bound the re-posting
        // range.
        keys.push_back({empresa, kType, number});
    }
    t.commit();
    return keys;
}

// Deletes the ledger vouchers of the sale and bare types, along with the CXC and CXP rows of the
// sale type, so each round starts without the previous round's postings; filler vouchers stay in
// place.
void clearRound(db::Session& ledger) {
    for (const char* table : {"MOVIMIENTOCONTABLE", "COMPROBANTECONTABLE"})
        ledger.execute(
            QStringLiteral("DELETE FROM %1 WHERE CODIGOTIPOCOMPROBANTE IN (?, ?)").arg(QLatin1String(table)),
            {kType, kBare});
    ledger.execute(QStringLiteral("DELETE FROM CXC WHERE CODIGOTIPODOCUMENTO = ?"), {kType});
    ledger.execute(QStringLiteral("DELETE FROM CXP WHERE CODIGOTIPODOCUMENTO = ?"), {kType});
}

// One round: an automatic posting per document, then Reposting::run over the same consecutive
// range, each timed per document and in total.
RepostingRound round(db::Session& inventory, db::Session& ledger,
                     const std::vector<movements::HeaderKey>& docs) {
    RepostingRound r;
    // Clears before counting, so ledgerLines is the ledger size the round posts against.
    clearRound(ledger);
    r.ledgerLines = ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE")).toLongLong();
    const QDate today = QDate::currentDate();
    std::vector<double> ms;
    QElapsedTimer all;
    all.start();
    // Each document gets its own posting request built from the inventory, and its time is kept in
    // milliseconds for the summary.
    for (const auto& key : docs) {
        QElapsedTimer t;
        t.start();
        accounting::AutomaticPosting::post(
            inventory, ledger, movements::DocumentCompletion::postingRequest(inventory, key, true), today);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    r.firstSeconds = seconds(all);
    r.first = summarize(ms);

    // The re-posting of the whole range, timed document by document between its progress calls.
    ms.clear();
    QElapsedTimer each;
    all.restart();
    // The range runs from the first to the last consecutive of the sale type, in the first
    // document's company.
    const auto result = accounting::Reposting::run(
        inventory, ledger,
        {kType, docs.front().consecutivo, docs.back().consecutivo, docs.front().empresa, true},
        [&](int index, int, const movements::HeaderKey&) {
            // The callback fires with each document's index, so the time since the previous call
            // belongs to the previous document: index 0 records nothing, and the last document's
            // time is pushed after run returns.
            if (index > 0) ms.push_back(double(each.nsecsElapsed()) / 1e6);
            each.restart();
            return true;
        });
    ms.push_back(double(each.nsecsElapsed()) / 1e6);
    r.repostSeconds = seconds(all);
    r.repost = summarize(ms);
    r.failures = result.failures();
    return r;
}

// Times the cost-of-sales voucher over the trailing days of last month.
void measureCost(db::Session& inventory, db::Session& ledger, BatchBenchResult& out) {
    // `first` is the first day of the current month, so the window starts as the whole previous
    // month.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    out.costFrom = first.addMonths(-1);
    out.costTo = first.addDays(-1);
    // The month's last days up to about 10,000 lines, so that one voucher of two lines per sales line
    // stays within the ledger's line numbers however dense the history.
    int kept = 0;
    // Walks last month's sales days from newest to oldest, adding up their line counts, and stops
    // before the day that would pass 10,000, moving costFrom to the day after it. With counts of
    // 4000, 5000 and 3000, the total reaches 9000 and then 12000, so two days are kept; the `kept
    // > 0` test always keeps the newest day, even if that day alone passes 10,000.
    for (const auto& day :
         inventory.all(QStringLiteral("SELECT CAST(M.FECHA AS DATE), COUNT(*) FROM MOVIMIENTO M JOIN "
                                      "MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO "
                                      "= M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO WHERE "
                                      "M.DOCUMENTO = 'FV' AND M.FECHA >= ? AND M.FECHA < ? GROUP BY 1 "
                                      "ORDER BY 1 DESC"),
                       {QDateTime(out.costFrom, QTime()), QDateTime(first, QTime())})) {
        if (kept > 0 && kept + day.at(1).toInt() > 10000) {
            out.costFrom = day.at(0).toDate().addDays(1);
            break;
        }
        kept += day.at(1).toInt();
    }
    // A half-open range from costFrom to the day after costTo.
    const db::Params period{QDateTime(out.costFrom, QTime()), QDateTime(out.costTo.addDays(1), QTime())};
    out.costLines =
        inventory
            .scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D ON "
                                   "D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO AND "
                                   "D.CONSECUTIVO = M.CONSECUTIVO WHERE M.DOCUMENTO = 'FV' AND "
                                   "M.FECHA >= ? AND M.FECHA < ?"),
                    period)
            .toInt();
    QElapsedTimer t;
    t.start();
    // The raw sum multiplies quantity by average value and groups by cost account; its rows are
    // discarded.
    inventory.all(
        QStringLiteral("SELECT P.CUENTACONTABLEC, SUM(D.CANTIDAD * P.VALORPROMEDIO) FROM MOVIMIENTO M "
                       "JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                       "AND D.CONSECUTIVO = M.CONSECUTIVO JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                       "WHERE M.DOCUMENTO = 'FV' AND M.FECHA >= ? AND M.FECHA < ? "
                       "GROUP BY P.CUENTACONTABLEC"),
        period);
    out.rawSumSeconds = seconds(t);

    const accounting::DailySalesRequest request{QStringLiteral("BRC"), out.costFrom, out.costTo};
    // Clears the 'BRC' and bare vouchers, so the first write goes into empty keys.
    for (const char* table : {"MOVIMIENTOCONTABLE", "COMPROBANTECONTABLE"})
        ledger.execute(QStringLiteral("DELETE FROM %1 WHERE CODIGOTIPOCOMPROBANTE IN ('BRC', ?)")
                           .arg(QLatin1String(table)),
                       {kBare});
    t.restart();
    // The voucher's read is timed apart from its write.
    auto vouchers = accounting::CostOfSalesVoucher::daily(inventory, request);
    out.planSeconds = seconds(t);
    t.restart();
    // The callback returns true for every message it receives.
    accounting::CostOfSalesVoucher::write(ledger, vouchers, [](const QString&) { return true; });
    out.writeSeconds = seconds(t);

    t.restart();
    {
        db::Transaction bare(ledger);
        accounting::LedgerRows rows(ledger);
        // Each voucher is copied and retyped as kBare, so its rows don't collide with the 'BRC'
        // rows just written.
        for (auto v : vouchers) {
            v.key.tipo = kBare;
            rows.insertHeader(v.key, v.fecha);
            for (const auto& l : v.lines)
                rows.insertLine(v, l);
        }
        bare.commit();
    }
    out.bareSeconds = seconds(t);

    t.restart();
    // A second write over the now-occupied 'BRC' keys times the replacement path.
    accounting::CostOfSalesVoucher::write(ledger, vouchers, [](const QString&) { return true; });
    out.replaceSeconds = seconds(t);
}

void measureAdjustment(db::Session& inventory, const BatchBenchOptions& o, BatchBenchResult& out) {
    const QString empresa =
        inventory.scalar(QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESAS ORDER BY EMPRESA")).toString();
    // Clears the flag on every item, then marks the first adjustedItems items by key; the count
    // that execute returns is stored.
    inventory.execute(QStringLiteral("UPDATE PRODUCTOS SET AJUSTAINFLACION = 'N'"));
    out.adjustedItems = inventory.execute(
        QStringLiteral(
            "UPDATE PRODUCTOS SET AJUSTAINFLACION = 'S' WHERE PRODUCTO IN (SELECT FIRST %1 PRODUCTO "
            "FROM PRODUCTOS ORDER BY PRODUCTO)")
            .arg(o.adjustedItems));
    // The request is for the first company, the adjustment type and yesterday's date.
    const movements::InflationRequest request{empresa, kAdjust, QDate::currentDate().addDays(-1), 1};
    QElapsedTimer t;
    t.start();
    // plan is timed alone, and its result is discarded.
    movements::InflationAdjustment::plan(inventory, request);
    out.adjustReadSeconds = seconds(t);
    t.restart();
    const auto result =
        movements::InflationAdjustment::run(inventory, request, [](const QString&) { return true; });
    out.adjustSeconds = seconds(t);
    out.adjustmentLines = int(result.lines.size());

    // The same lines inserted bare as another document, then both removed.
    const int bareNumber = result.consecutivo + 1;
    t.restart();
    {
        db::Transaction bare(inventory);
        inventory.execute(
            QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                           "STATUS) VALUES (?, ?, ?, 1, ?, 'G')"),
            {empresa, kAdjust, bareNumber, QDateTime(result.fecha, QTime())});
        db::Statement line(
            inventory,
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, "
                           "PRODUCTO, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, UNIDADMOVIMIENTO, UNIDADCOMPRA, "
                           "DESCUENTO, VALORDESCUENTO, IVA, VALORIVA, CENTROCOSTOS, BODEGA) VALUES "
                           "(?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, '', 1)"));
        for (const auto& l : result.lines) {
            // Bare lines repeat each adjustment line's value as both unit price and subtotal, with
            // zero quantity.
            line.bind(db::Params{empresa, kAdjust, bareNumber, l.linea, l.producto, l.valor, l.valor,
                                 l.unidad, l.unidad});
            line.execute();
        }
        bare.commit();
    }
    out.adjustBareSeconds = seconds(t);
    // Deletes both the adjustment and the bare document, along with any other documents of the
    // adjustment type.
    db::Transaction cleanup(inventory);
    inventory.execute(QStringLiteral("DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = ?"), {kAdjust});
    inventory.execute(QStringLiteral("DELETE FROM MOVIMIENTO WHERE DOCUMENTO = ?"), {kAdjust});
    cleanup.commit();
}

} // namespace

BatchBenchResult benchBatch(db::Session& inventory, db::Session& ledger, const BatchBenchOptions& o,
                            const std::function<void(const QString&)>& progress) {
    // Progress messages are skipped when no callback is given.
    auto tell = [&](const QString& text) {
        if (progress) progress(text);
    };
    BatchBenchResult result;
    const auto docs = makeDocuments(inventory, o);
    result.documents = int(docs.size());
    tell(QStringLiteral("%1 documentos de %2 líneas creados").arg(docs.size()).arg(o.linesPerDocument));
    result.empty = round(inventory, ledger, docs);
    tell(QStringLiteral("contabilidad vacía medida; llenándola hasta %1 líneas").arg(o.ledgerLines));
    QElapsedTimer filling;
    filling.start();
    // fillLedger counts every ledger line, so the first round's postings are removed before
    // filling up to the target.
    clearRound(ledger);
    // Filler vouchers go into the first document's company under their own type, which clearRound
    // leaves alone.
    fillLedger(ledger, o.ledgerLines, docs.front().empresa, kFiller);
    result.fillSeconds = seconds(filling);
    result.full = round(inventory, ledger, docs);
    tell(QStringLiteral("recontabilización medida; costo de ventas del último mes"));
    measureCost(inventory, ledger, result);
    tell(QStringLiteral("costo de ventas medido; ajuste por inflación"));
    measureAdjustment(inventory, o, result);
    return result;
}

} // namespace bench
