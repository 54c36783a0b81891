/*
 * Sets STATUS 'A' on an order, a MOVIMIENTO document or a requisition chosen by its typed number,
 * and returns the message to show. The three public methods differ only in the table, the extra
 * DOCUMENTO filter and the subject text from which activate builds its messages.
 */
#include "purchasing/Reactivation.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"

namespace purchasing {

Reactivation::Reactivation(db::Session& session) : session_(session) {}

int Reactivation::parseNumber(const QString& typed) {
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // The refusal appends the trimmed text to kNotANumber, so "abc" is shown after that message.
    if (!ok) throw db::Refusal(QString::fromLatin1(kNotANumber) + typed.trimmed());
    return n;
}

QString Reactivation::activate(const QString& table, const QString& empresa, const QString* documento,
                               const QString& typed, const QString& subject) {
    const int numero = parseNumber(typed);
    // The table name is spliced into the SQL from the callers' fixed names; the values go as
    // parameters.
    QString sql = QStringLiteral("UPDATE %1 SET STATUS = 'A' WHERE EMPRESA = ?").arg(table);
    db::Params params{empresa};
    // Only documents pass a DOCUMENTO; its condition goes before CONSECUTIVO so the parameters
    // stay in placeholder order.
    if (documento) {
        sql += QStringLiteral(" AND DOCUMENTO = ?");
        params.add(*documento);
    }
    sql += QStringLiteral(" AND CONSECUTIVO = ?");
    params.add(numero);
    const QString what = subject + QString::number(numero);
    int changed = 0;
    try {
        changed = session_.execute(sql, params);
    } catch (const db::DbError& e) {
        // A database error is turned into a Refusal so the caller sees one kind of failure.
        throw db::Refusal(e);
    }
    // No changed row is refused as missing, for example "Requisicion 01   Numero 7 no existe";
    // otherwise the result is "Activo " followed by the same subject.
    if (changed == 0) throw db::Refusal(what + QStringLiteral(" no existe"));
    return QStringLiteral("Activo ") + what;
}

QString Reactivation::order(const QString& empresa, const QString& numero) {
    return activate(QStringLiteral("ORDENCOMPRA"), empresa, nullptr, numero,
                    QStringLiteral("Orden Compra ") + empresa + QStringLiteral("   Numero "));
}

QString Reactivation::document(const QString& empresa, const QString& documento, const QString& numero) {
    return activate(QStringLiteral("MOVIMIENTO"), empresa, &documento, numero,
                    QStringLiteral("Documento ") + empresa + QLatin1Char(' ') + documento +
                        QStringLiteral("  Numero "));
}

QString Reactivation::requisition(const QString& empresa, const QString& numero) {
    return activate(QStringLiteral("COMITECOMPRAS"), empresa, nullptr, numero,
                    QStringLiteral("Requisicion ") + empresa + QStringLiteral("   Numero "));
}

} // namespace purchasing
