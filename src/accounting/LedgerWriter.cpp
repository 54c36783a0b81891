/*
 * Applies a PostingPlan to the ledger inside one db::Transaction. It first deletes the earlier
 * voucher's lines and header, then the earlier payable and receivable as the plan's flags ask.
 * Only then does it insert the header, the lines, the third party and the new open items. `step`
 * is set before each stage so that a DbError from any point can become a Refusal naming where it
 * stopped. The commit is the last statement of the try block, so any thrown error leaves the
 * transaction uncommitted.
 */
#include "accounting/LedgerWriter.h"

#include "accounting/LedgerRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"

namespace accounting {

namespace {

QString nitText(double nit) {
    return QString::number(nit, 'f', 0);
}

// Registers a third party the ledger does not know. A refusal is undone alone and reported: the
// voucher is still written.
void registerThirdParty(db::Session& ledger, const LedgerThirdParty& t, QStringList& warnings) {
    const QString table =
        t.table == ThirdPartyTable::Tercero ? QStringLiteral("TERCERO") : QStringLiteral("TERCEROS");
    // Checks for the NIT first, so a third party already in the chosen table is left as it is and
    // no insert is tried.
    if (ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIT = ?").arg(table), {t.nit}).toInt() >
        0)
        return;
    // The DbError is caught here rather than in write. A failed registration therefore only
    // appends to the plan's warnings and does not reach the outer catch that refuses the whole
    // voucher.
    try {
        db::Transaction alone(ledger);
        ledger.execute(QStringLiteral("INSERT INTO %1 (NIT, DV, RAZONSOCIAL, DIRECCION, TELEFONO, EMAIL, "
                                      "SUJETORETENCION, CODIGOCIUDAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(table),
                       {t.nit, t.dv, t.razonSocial, t.direccion, t.telefono, t.email, t.sujetoRetencion,
                        t.codigoCiudad});
        alone.commit();
    } catch (const db::DbError& e) {
        warnings << QStringLiteral("No se pudo registrar el tercero %1 en contabilidad: %2")
                        .arg(nitText(t.nit), e.userLine());
    }
}

// Maps an empty text to a null QVariant, so the column gets no empty string.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// VALOR, VALORCUOTA and SALDO all receive p.valor. The single instalment (NUMEROCOTAS 1) therefore
// carries the whole amount, and the balance starts at that amount. The tax and retention columns
// are written as literal zeros.
void insertPayable(db::Session& ledger, const Payable& p) {
    ledger.execute(
        QStringLiteral(
            "INSERT INTO CXP (CONSECUTIVO, CODIGOCOMPANIA, NUMERODOCUMENTO, NUMEROCOTAS, VALOR, VALORCUOTA, "
            "SALDO, FECHAVENCIMIENTO, FECHAPAGO, CODIGOTIPODOCUMENTO, CUENTACAUSADA, IVA, DESCUENTO, "
            "RETENCIONES, RETENCIONIVA, RETENCIONICA, CAUSADO, PAGADO, NC, CUENTADS, CODIGOPRODUCTO, "
            "CODIGOCENTROCOSTO, NITAUTORIZACION, NIT, DETALLE, CUENTADB, CUENTACR) "
            "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 'S', 'N', 'N', '', '', '', 1, ?, ?, ?, "
            "?)"),
        {p.consecutivo, p.compania, p.numeroDocumento, p.valor, p.valor, p.valor, p.fechaVencimiento,
         p.fechaPago, p.codigoTipoDocumento, p.cuentaCausada, p.nit, p.detalle, orNull(p.cuentaDb),
         orNull(p.cuentaCr)});
}

// VALOR and APAGAR both take r.valor. FECHAGRABACION comes from the database's CURRENT_DATE rather
// than from a bound value.
void insertReceivable(db::Session& ledger, const Receivable& r) {
    ledger.execute(
        QStringLiteral(
            "INSERT INTO CXC (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, NUMERODOCUMENTO, VALOR, "
            "APAGAR, FECHA, FECHAGRABACION, FECHAVENCIMIENTO, NUMEROCUOTAS, CUENTACAUSADA, VENDEDOR, "
            "NITCLIENTE, CODIGOCENTROCOSTO, DETALLE, CAUSADO, NC, CODIGOMONEDA, STATUS, CUENTADB, CUENTACR) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, CURRENT_DATE, ?, 1, ?, ?, ?, '', ?, 'S', 'N', '1', 'G', ?, ?)"),
        {r.consecutivo, r.compania, r.codigoTipoDocumento, r.numeroDocumento, r.valor, r.valor, r.fecha,
         r.fechaVencimiento, r.cuentaCausada, r.vendedor, r.nitCliente, r.detalle, orNull(r.cuentaDb),
         orNull(r.cuentaCr)});
}

} // namespace

// write passes the voucher number as consecutivo. This is the same number the plan's Receivable
// stores as CONSECUTIVO, so the count finds the payments of this document's receivable.
int LedgerWriter::payments(db::Session& ledger, const QString& compania, int consecutivo) {
    return ledger
        .scalar(QStringLiteral(
                    "SELECT COUNT(CONSECUTIVO) FROM CXCABONOS WHERE CODIGOCOMPANIA = ? AND CONSECUTIVO = ?"),
                {compania, consecutivo})
        .toInt();
}

void LedgerWriter::write(db::Session& ledger, PostingPlan& plan, const Progress& progress) {
    auto tell = [&](const QString& text) {
        if (progress) progress(text);
    };
    const VoucherKey& key = plan.voucher.key;
    // Names the stage in progress. It is read only in the catch block, to say which stage failed.
    QString step;
    try {
        db::Transaction t(ledger);
        // One LedgerRows per write, so its prepared line statement and its recording time serve
        // every line of this voucher.
        LedgerRows rows(ledger);
        step = QStringLiteral("borrando el movimiento contable");
        tell(QStringLiteral(" Borrando Movimiento Contable ..."));
        // The lines are deleted before the header, the reverse of the insert order below.
        rows.deleteVoucherLines(key);
        step = QStringLiteral("borrando el comprobante contable");
        tell(QStringLiteral(" Borrando Comprobante Contable ..."));
        rows.deleteVoucherHeader(key);
        // The earlier payable is matched by the voucher key: the voucher type as
        // CODIGOTIPODOCUMENTO and the voucher number as CONSECUTIVO. These are the same values the
        // planned Payable carries.
        if (plan.replacesPayable) {
            step = QStringLiteral("borrando la cuenta por pagar");
            ledger.execute(
                QStringLiteral("DELETE FROM CXP WHERE CODIGOCOMPANIA = ? AND CODIGOTIPODOCUMENTO = ? AND "
                               "CONSECUTIVO = ?"),
                {key.compania, key.tipo, key.numero});
        }
        if (plan.replacesReceivable) {
            step = QStringLiteral("borrando la cuenta por cobrar");
            // With any payment recorded, the old receivable stays and the planned one is dropped,
            // so no second receivable is inserted below. The plan is taken by reference, so the
            // caller's plan is changed here, before the commit.
            if (payments(ledger, key.compania, key.numero) > 0) {
                plan.receivable.reset();
                plan.warnings << kReceivableKept;
            } else {
                ledger.execute(
                    QStringLiteral("DELETE FROM CXC WHERE CODIGOCOMPANIA = ? AND CODIGOTIPODOCUMENTO = ? "
                                   "AND CONSECUTIVO = ?"),
                    {key.compania, key.tipo, key.numero});
            }
        }
        tell(QStringLiteral(" Refrescando Base de Datos ..."));
        step = QStringLiteral("grabando el comprobante");
        rows.insertHeader(key, plan.voucher.fecha);
        // Lines go in the plan's order. Their ITEM values were fixed when the plan was built.
        for (const VoucherLine& line : plan.voucher.lines) {
            // The step is renamed for each line, so a refusal names the item of the line that
            // failed.
            step = QStringLiteral("grabando la línea %1 del comprobante").arg(line.item);
            rows.insertLine(plan.voucher, line);
        }
        step = QStringLiteral("registrando el tercero");
        // The third party is registered only after the voucher lines are written. A failure here
        // becomes a warning.
        if (plan.thirdParty) registerThirdParty(ledger, *plan.thirdParty, plan.warnings);
        step = QStringLiteral("grabando la cuenta por pagar");
        if (plan.payable) insertPayable(ledger, *plan.payable);
        step = QStringLiteral("grabando la cuenta por cobrar");
        if (plan.receivable) insertReceivable(ledger, *plan.receivable);
        t.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(QStringLiteral("No se contabilizó el documento: falló %1. No se grabó nada.\n%2")
                              .arg(step, e.userText()));
    }
}

} // namespace accounting
