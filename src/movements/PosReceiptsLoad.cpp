/*
 * Checks a point-of-sale receipts file and writes it as payments. The shared read helper parses
 * every line with PosFiles::receipt and looks up each invoice in the chosen company and type,
 * collecting every refusal instead of stopping at the first. check returns those refusals. load
 * refuses on any of them before writing, then inserts each accepted receipt inside one
 * transaction.
 */
#include "movements/PosReceiptsLoad.h"

#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace movements {

namespace {

std::vector<PosReceipt> read(db::Session& s, const std::vector<PosFileLine>& lines,
                             const PosReceiptsOptions& o, std::vector<PosIssue>* refusals) {
    if (lines.empty()) refusals->push_back({0, 0, QStringLiteral("El archivo de recaudo no tiene líneas")});
    std::vector<PosReceipt> receipts;
    QHash<int, bool> invoiceExists;
    db::Statement invoice(
        s,
        QStringLiteral("SELECT 1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"));
    for (const PosFileLine& line : lines) {
        const auto fields = PosFiles::receipt(line);
        if (const auto* why = std::get_if<QString>(&fields)) {
            refusals->push_back(PosFiles::lineIssue(PosFileKind::Receipts, line.number, *why));
            continue;
        }
        const PosReceipt& receipt = std::get<PosReceipt>(fields);
        // Each invoice number is looked up only once: a file with ten receipts for invoice 57 runs
        // the existence query a single time. The statement is closed after each lookup so it can
        // be bound again.
        auto known = invoiceExists.find(receipt.factura);
        if (known == invoiceExists.end()) {
            invoice.bind(db::Params{o.empresa, o.documento, receipt.factura});
            invoice.execute();
            known = invoiceExists.insert(receipt.factura, invoice.next());
            invoice.close();
        }
        if (!known.value()) {
            refusals->push_back(
                PosFiles::lineIssue(PosFileKind::Receipts, line.number,
                                    QStringLiteral("la factura %1 no existe en la empresa %2, documento %3")
                                        .arg(receipt.factura)
                                        .arg(o.empresa, o.documento)));
            continue;
        }
        receipts.push_back(receipt);
    }
    return receipts;
}

} // namespace

std::vector<PosIssue> PosReceiptsLoad::check(db::Session& s, const std::vector<PosFileLine>& lines,
                                             const PosReceiptsOptions& o) {
    std::vector<PosIssue> refusals;
    read(s, lines, o, &refusals);
    return refusals;
}

PosReceiptsResult PosReceiptsLoad::load(db::Session& s, const std::vector<PosFileLine>& lines,
                                        const PosReceiptsOptions& o) {
    std::vector<PosIssue> refusals;
    const std::vector<PosReceipt> receipts = read(s, lines, o, &refusals);
    if (!refusals.empty()) throw db::Refusal(PosFiles::joined(refusals));

    PosReceiptsResult r;
    // Every payment gets the chosen date at midnight.
    const QDateTime fecha = o.fecha.startOfDay();
    try {
        db::Transaction tx(s);
        db::Statement highest(s, QStringLiteral("SELECT MAX(ITEM) FROM MOVIMIENTOABONOS "
                                                "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"));
        db::Statement insert(s,
                             QStringLiteral("INSERT INTO MOVIMIENTOABONOS (EMPRESA, DOCUMENTO, CONSECUTIVO, "
                                            "ITEM, FECHA, VALOR) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const PosReceipt& receipt : receipts) {
            // The ITEM comes from db::insertWithNextKey, which is given the invoice's MAX(ITEM)
            // query and a builder for the insert row from the number it settles on; that number is
            // returned and recorded with the payment.
            const int item = db::insertWithNextKey(
                highest, db::Params{o.empresa, o.documento, receipt.factura}, insert, [&](int number) {
                    return db::Params{o.empresa, o.documento, receipt.factura, number, fecha, receipt.valor};
                });
            r.payments.push_back({receipt.factura, item, receipt.valor});
            r.total += receipt.valor;
        }
        // Reached only when every insert succeeded; a database error skips it and is turned into a
        // Refusal carrying the database's text.
        tx.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(e);
    }
    return r;
}

} // namespace movements
