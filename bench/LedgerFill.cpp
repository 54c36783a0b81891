/*
 * Tops up the ledger with generated vouchers until MOVIMIENTOCONTABLE holds the requested number
 * of lines, numbering the new vouchers after the highest existing one of the type. Lines of every
 * type count toward the target, and nothing is written when the ledger already holds enough.
 */
#include "bench/LedgerFill.h"

#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDateTime>

namespace bench {

void fillLedger(db::Session& ledger, qint64 lines, const QString& compania, const QString& voucherType) {
    qint64 have = ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE")).toLongLong();
    // Numbering continues from the highest existing number of this type, or from 0.
    int number =
        ledger
            .scalar(QStringLiteral("SELECT COALESCE(MAX(NUMEROCOMPROBANTE), 0) FROM COMPROBANTECONTABLE "
                                   "WHERE CODIGOTIPOCOMPROBANTE = ?"),
                    {voucherType})
            .toInt();
    db::Statement header(
        ledger, QStringLiteral("INSERT INTO COMPROBANTECONTABLE (CODIGOCOMPANIA, "
                               "CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE, FECHA) VALUES (?, ?, ?, ?)"));
    db::Statement line(
        ledger, QStringLiteral("INSERT INTO MOVIMIENTOCONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, "
                               "NUMEROCOMPROBANTE, FECHA, ITEM, CUENTA, TIPO, VALOR, DETALLE, DOCUMENTO, "
                               "NIT, CODIGOMONEDA, CODIGOUSUARIO, FECHAGRABACION) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Comprobante generado', ?, 1, '1', 1, ?)"));
    const QDateTime now = QDateTime::currentDateTime();
    // Each pass commits up to 1000 vouchers in one transaction.
    while (have < lines) {
        db::Transaction t(ledger);
        for (int v = 0; v < 1000 && have < lines; ++v) {
            ++number;
            header.bind(db::Params{compania, voucherType, number, now});
            header.execute();
            // Up to 20 lines per voucher, so the last voucher may be shorter: 45 missing lines
            // give vouchers of 20, 20 and 5. Lines alternate D and C, the account is 4135 followed
            // by item mod 7, and the value is 1000 × item.
            for (int item = 1; item <= 20 && have < lines; ++item, ++have) {
                line.bind(db::Params{compania, voucherType, number, now, item,
                                     QStringLiteral("4135%1").arg(item % 7),
                                     item % 2 ? QStringLiteral("D") : QStringLiteral("C"), 1000.0 * item,
                                     voucherType + QString::number(number), now});
                line.execute();
            }
        }
        t.commit();
    }
}

} // namespace bench
