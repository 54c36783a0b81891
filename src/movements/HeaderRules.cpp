/*
 * Carries out the header window's operations on MOVIMIENTO by company, type and number. Typed
 * numbers go through readNumber first and are bound as parameters. Outcomes come back as text,
 * where empty means done, or through the refusal out-pointer. remove and renumber each open a
 * db::Transaction and call commit() only on success, so every earlier return leaves it
 * uncommitted.
 */
#include "movements/HeaderRules.h"

#include "platform/db/Session.h"

namespace movements {

namespace {

QString notANumber(const QString& typed) {
    return QStringLiteral("'%1' no es un número de documento válido").arg(typed.trimmed());
}

// Uses only the company and type of k, with the given number, so the same helper checks either the
// current number or a candidate one.
bool exists(db::Session& s, const HeaderKey& k, int number) {
    return s
        .first(QStringLiteral(
                   "SELECT 1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
               {k.empresa, k.documento, number})
        .has_value();
}

} // namespace

std::optional<int> HeaderRules::readNumber(const QString& typed) {
    bool ok = false;
    // " 12 " gives 12; "0", "-3", "1.5", "abc" and an empty text all give nullopt.
    const int n = typed.trimmed().toInt(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return n;
}

QString HeaderRules::hasLinesMessage(int number) {
    return QStringLiteral("El Documento No. :  %1  Tiene Movimiento por lo que no puede ser !!! BORRADO ¡¡¡")
        .arg(number);
}

QString HeaderRules::deleteRefusal(db::Session& s, const HeaderKey& k) {
    // FIRST 1 stops at the first detail line, because only whether one exists matters.
    const bool hasLines = s.first(QStringLiteral("SELECT FIRST 1 1 FROM MOVIMIENTODETALLE WHERE EMPRESA = ? "
                                                 "AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                                  {k.empresa, k.documento, k.consecutivo})
                              .has_value();
    return hasLines ? hasLinesMessage(k.consecutivo) : QString();
}

QString HeaderRules::remove(db::Session& s, const HeaderKey& k) {
    db::Transaction t(s);
    // The check runs inside the transaction, before the delete.
    if (QString refusal = deleteRefusal(s, k); !refusal.isEmpty()) return refusal;
    const int deleted = s.execute(
        QStringLiteral("DELETE FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
        {k.empresa, k.documento, k.consecutivo});
    // Zero rows deleted means no such header, and the transaction is never committed.
    if (deleted == 0) return kNotFound;
    t.commit();
    return {};
}

QString HeaderRules::renumber(db::Session& s, const HeaderKey& k, const QString& typed) {
    const auto number = readNumber(typed);
    if (!number) return notANumber(typed);
    // Typing the current number succeeds without touching the database.
    if (*number == k.consecutivo) return {};
    db::Transaction t(s);
    // The source must exist and the target must be free before either UPDATE runs, so a refusal
    // changes nothing.
    if (!exists(s, k, k.consecutivo)) return kNotFound;
    if (exists(s, k, *number))
        return QStringLiteral("El documento No. %1 ya existe; elija otro número").arg(*number);
    const db::Params params{*number, k.empresa, k.documento, k.consecutivo};
    // The lines follow the header by the database's cascade; the payments have no key to the header.
    s.execute(
        QStringLiteral(
            "UPDATE MOVIMIENTO SET CONSECUTIVO = ? WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
        params);
    // The same params (new number first, then the old key) move the payments, which no cascade
    // carries.
    s.execute(QStringLiteral("UPDATE MOVIMIENTOABONOS SET CONSECUTIVO = ? "
                             "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
              params);
    t.commit();
    return {};
}

std::optional<int> HeaderRules::findByNumber(db::Session& s, const QString& empresa, const QString& documento,
                                             const QString& typed, QString* refusal) {
    const auto number = readNumber(typed);
    if (!number) {
        *refusal = notANumber(typed);
        return std::nullopt;
    }
    // The 0 in the key is never read, because exists takes the number separately.
    if (!exists(s, {empresa, documento, 0}, *number)) {
        *refusal = kNotFound;
        return std::nullopt;
    }
    return number;
}

std::optional<int> HeaderRules::findByInvoice(db::Session& s, const QString& empresa,
                                              const QString& documento, const QString& typed,
                                              QString* refusal) {
    const auto number = readNumber(typed);
    if (!number) {
        *refusal = notANumber(typed);
        return std::nullopt;
    }
    // MIN picks the lowest number when several headers share the invoice: FACTURA 500 on documents
    // 7 and 9 finds 7. Over no rows MIN yields NULL, which is refused below.
    const QVariant found = s.scalar(
        QStringLiteral(
            "SELECT MIN(CONSECUTIVO) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND FACTURA = ?"),
        {empresa, documento, *number});
    if (found.isNull() || !found.isValid()) {
        *refusal = kNotFound;
        return std::nullopt;
    }
    return found.toInt();
}

int HeaderRules::invoiceCount(db::Session& s, const QVariant& factura, const QVariant& cliente,
                              const QString& documento) {
    // COUNT(FACTURA) counts only non-NULL invoices, and the filter does not include the company.
    return s
        .scalar(QStringLiteral("SELECT COUNT(FACTURA) FROM MOVIMIENTO WHERE FACTURA = ? AND CLIENTE = ? AND "
                               "DOCUMENTO = ?"),
                {factura, cliente, documento})
        .toInt();
}

QString HeaderRules::duplicateInvoiceMessage(int count, const QVariant& factura) {
    return QStringLiteral("Existen %1 Facuras en el sistema : [%2]").arg(count).arg(factura.toString());
}

// FECHA 10 March with invoice date 5 March gives 10 March; with 12 March it stays 12 March; a NULL
// FECHA returns the invoice date unchanged.
QVariant HeaderRules::invoiceDateOnPost(const QVariant& fechaFactura, const QVariant& fecha) {
    if (fecha.isNull() || !fecha.isValid()) return fechaFactura;
    if (fechaFactura.isNull() || !fechaFactura.isValid() || fechaFactura.toDateTime() < fecha.toDateTime())
        return fecha;
    return fechaFactura;
}

} // namespace movements
