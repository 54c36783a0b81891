/*
 * Renders a voucher's lines, its totals and its open item as plain text. linesText makes one
 * lineText per voucher line, in the voucher's order. Every amount goes through amountText, so the
 * lines and the totals share the same two-decimal format.
 */
#include "accounting/VoucherText.h"

#include "accounting/PostingRules.h"

namespace accounting {

QString amountText(double value) {
    return QString::number(value, 'f', 2);
}

// The seven fields are joined with semicolons in a fixed order: item, account, type, amount,
// detail, then both documents. For example, item 3 with a value of 1250.5 gives a line that starts
// "3;" and has "1250.50" as its fourth field.
QString lineText(const VoucherLine& l) {
    return QStringList{
        QString::number(l.item), l.cuenta, l.tipo, amountText(l.valor), l.detalle, l.documento, l.documento1}
        .join(QLatin1Char(';'));
}

QStringList linesText(const Voucher& v) {
    QStringList out;
    for (const auto& l : v.lines)
        out << lineText(l);
    return out;
}

QString totalsText(const Voucher& v) {
    return QStringLiteral("Total Debitos %1 Creditos %2 %3")
        .arg(amountText(v.debits()), amountText(v.credits()),
             v.balanced() ? PostingRules::kBalanced : PostingRules::kUnbalanced);
}

QString openItemText(const PostingPlan& p) {
    const QString date = QStringLiteral("yyyy-MM-dd");
    // A receivable wins when both are set. The payable's date comes from fechaPago.
    if (p.receivable)
        return QStringLiteral("Cuenta por cobrar %1 %2 vence %3")
            .arg(p.receivable->numeroDocumento, amountText(p.receivable->valor),
                 p.receivable->fechaVencimiento.toString(date));
    if (p.payable)
        return QStringLiteral("Cuenta por pagar %1 %2 vence %3")
            .arg(p.payable->numeroDocumento, amountText(p.payable->valor),
                 p.payable->fechaPago.toString(date));
    return {};
}

} // namespace accounting
