/*
 * Builds and writes a cash receipt: a two-line voucher that credits the sales account and debits
 * the receipt account for the same value, plus an RC row under cash box '1'. Numbers come from the
 * highest voucher of the company and type, and existence counts both the voucher and the RC row.
 * write runs check first, then does everything inside one transaction.
 */
#include "accounting/CashReceipt.h"

#include "accounting/LedgerRows.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"

namespace accounting {

namespace {

// Shared by proposal and the automatic numbering in write, so both count the same vouchers; a null
// MAX for a company and type without vouchers reads as 0, which makes the first proposal 1.
const QString kHighest = QStringLiteral("SELECT MAX(NUMEROCOMPROBANTE) FROM COMPROBANTECONTABLE "
                                        "WHERE CODIGOCOMPANIA = ? AND CODIGOTIPOCOMPROBANTE = ?");

// Called only from write, inside its transaction; it writes the header, then each voucher line,
// then the RC row carrying the same number, date, value, NIT and detail.
void insertReceipt(db::Session& ledger, const ReceiptOffer& o, int number) {
    LedgerRows rows(ledger);
    const Voucher v = CashReceipt::voucher(o, number);
    rows.insertHeader(v.key, v.fecha);
    for (const VoucherLine& l : v.lines)
        rows.insertLine(v, l);
    ledger.execute(
        QStringLiteral("INSERT INTO RC (CODIGOCOMPANIA, CODIGOCAJA, NUMERORECIBOCAJA, FECHA, VALOR, NIT, "
                       "DETALLE) VALUES (?, '1', ?, ?, ?, ?, ?)"),
        {o.compania, number, o.fecha, o.valor, o.nit, o.detalle});
}

} // namespace

QString CashReceipt::replaceQuestion(int number) {
    return QStringLiteral("El recibo de caja %1 ya existe. ¿Reemplazarlo?").arg(number);
}

void CashReceipt::check(const ReceiptOffer& offer) {
    if (offer.tipo.isEmpty())
        throw db::Refusal(
            QStringLiteral(
                "El tipo de documento %1 no tiene tipo de comprobante de recibos de caja (DOCUMENTOCR)")
                .arg(offer.tipoDocumento));
}

int CashReceipt::proposal(db::Session& ledger, const ReceiptOffer& offer) {
    return ledger.scalar(kHighest, {offer.compania, offer.tipo}).toInt() + 1;
}

bool CashReceipt::exists(db::Session& ledger, const ReceiptOffer& o, int number) {
    return ledger
               .scalar(QStringLiteral(
                           "SELECT (SELECT COUNT(*) FROM COMPROBANTECONTABLE WHERE CODIGOCOMPANIA = ? AND "
                           "CODIGOTIPOCOMPROBANTE = ? AND NUMEROCOMPROBANTE = ?) + (SELECT COUNT(*) FROM RC "
                           "WHERE CODIGOCOMPANIA = ? AND NUMERORECIBOCAJA = ?) FROM RDB$DATABASE"),
                       {o.compania, o.tipo, number, o.compania, number})
               .toInt() > 0;
}

Voucher CashReceipt::voucher(const ReceiptOffer& o, int number) {
    Voucher v;
    v.key = {o.compania, o.tipo, number};
    v.fecha = o.fecha;
    v.vencimiento = o.vencimiento;
    v.nit = o.nit;
    v.lines.push_back(
        {1, o.cuentaVentas, QStringLiteral("C"), o.valor, o.detalle, o.documento, {}, o.centroCosto, {}});
    v.lines.push_back(
        {2, o.cuentaRecibo, QStringLiteral("D"), o.valor, o.detalle, o.documento, {}, o.centroCosto, {}});
    return v;
}

int CashReceipt::write(db::Session& ledger, const ReceiptOffer& o, std::optional<int> number, bool replace,
                       const Progress& progress) {
    check(o);
    auto tell = [&](const QString& text) {
        if (progress) progress(text);
    };
    try {
        db::Transaction t(ledger);
        int written = 0;
        // Without a number, kHighest and the company and type go to insertWithNextKey, which
        // passes the number it chose to insertReceipt; this path does no existence check or
        // replacement.
        if (!number) {
            written = db::insertWithNextKey(ledger, kHighest, {o.compania, o.tipo},
                                            [&](int n) { insertReceipt(ledger, o, n); });
        } else {
            written = *number;
            if (exists(ledger, o, written)) {
                if (!replace)
                    throw db::Refusal(QStringLiteral("El recibo de caja %1 ya existe").arg(written));
                // Replacing deletes the voucher lines, then the header, then the RC row, all in
                // the same transaction as the new insert.
                LedgerRows rows(ledger);
                const VoucherKey key{o.compania, o.tipo, written};
                tell(QStringLiteral(" Borrando Movimiento Contable Rc..."));
                rows.deleteVoucherLines(key);
                tell(QStringLiteral(" Borrando Comprobante Contable Rc..."));
                rows.deleteVoucherHeader(key);
                ledger.execute(
                    QStringLiteral("DELETE FROM RC WHERE CODIGOCOMPANIA = ? AND NUMERORECIBOCAJA = ?"),
                    {o.compania, written});
            }
            tell(QStringLiteral(" Refrescando Base de Datos ..."));
            insertReceipt(ledger, o, written);
        }
        t.commit();
        return written;
    } catch (const db::DbError& e) {
        throw db::Refusal(QStringLiteral("No se grabó el recibo de caja.\n%1").arg(e.userText()));
    }
}

} // namespace accounting
