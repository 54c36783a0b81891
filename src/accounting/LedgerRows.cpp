/*
 * Writes and deletes the rows of one voucher key through the session. The two deletions and the
 * header insert run as one-off statements. The line insert is prepared on its first use and then
 * rebound for each later line. Every line written through one LedgerRows instance carries the same
 * FECHAGRABACION: the moment the object was constructed.
 */
#include "accounting/LedgerRows.h"

#include "platform/db/Session.h"
#include "platform/db/Statement.h"

namespace accounting {

namespace {

// Shared WHERE clause of both deletions. keyParams fills its three placeholders in the same order:
// company, voucher type, number.
const QString kKey =
    QStringLiteral(" WHERE CODIGOCOMPANIA = ? AND CODIGOTIPOCOMPROBANTE = ? AND NUMEROCOMPROBANTE = ?");

db::Params keyParams(const VoucherKey& k) {
    return {k.compania, k.tipo, k.numero};
}

} // namespace

LedgerRows::LedgerRows(db::Session& ledger) : ledger_(ledger), recorded_(QDateTime::currentDateTime()) {}

LedgerRows::~LedgerRows() = default;

int LedgerRows::deleteVoucherLines(const VoucherKey& key) {
    return ledger_.execute(QStringLiteral("DELETE FROM MOVIMIENTOCONTABLE") + kKey, keyParams(key));
}

int LedgerRows::deleteVoucherHeader(const VoucherKey& key) {
    return ledger_.execute(QStringLiteral("DELETE FROM COMPROBANTECONTABLE") + kKey, keyParams(key));
}

void LedgerRows::insertHeader(const VoucherKey& key, const QDateTime& fecha) {
    ledger_.execute(QStringLiteral("INSERT INTO COMPROBANTECONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, "
                                   "NUMEROCOMPROBANTE, FECHA) VALUES (?, ?, ?, ?)"),
                    {key.compania, key.tipo, key.numero, fecha});
}

void LedgerRows::insertLine(const Voucher& v, const VoucherLine& l) {
    // Prepared on the first line only and kept for every later line. The SQL has fifteen
    // placeholders, which the bind below fills in column order. Currency, user and PLACA are
    // literals in the SQL and never vary.
    if (!line_)
        line_ = std::make_unique<db::Statement>(
            ledger_,
            QStringLiteral("INSERT INTO MOVIMIENTOCONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, "
                           "NUMEROCOMPROBANTE, FECHA, ITEM, CUENTA, TIPO, VALOR, DETALLE, DOCUMENTO, "
                           "DOCUMENTO1, NIT, CODIGOCENTROCOSTO, CODIGOMONEDA, CODIGOUSUARIO, PLACA, "
                           "FECHAGRABACION, FECHAVENCIMIENTO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', 1, '', ?, ?)"));
    // A line with no nit of its own takes the voucher's. An invalid vencimiento is bound as a null
    // QVariant rather than as the invalid date.
    line_->bind({v.key.compania, v.key.tipo, v.key.numero, v.fecha, l.item, l.cuenta, l.tipo, l.valor,
                 l.detalle, l.documento, l.documento1, l.nit.value_or(v.nit), l.centroCosto, recorded_,
                 v.vencimiento.isValid() ? QVariant(v.vencimiento) : QVariant()});
    line_->execute();
}

} // namespace accounting
