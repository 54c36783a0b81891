#pragma once
// The value at cost of a line, the one basis of the kardex, the balances and the stored stock
// periods: an entry (CANTIDAD above 0) is worth SUBTOTAL - VALORDESCUENTO, an issue CANTIDAD x COSTO
// (negative), a line with CANTIDAD 0 nothing; nulls are 0. The database's VALORCOSTO is the same rule.

#include <QString>
#include <QVariant>

namespace movements {

inline double valueAtCost(double cantidad, double subtotal, double valorDescuento, double costo) {
    if (cantidad > 0) return subtotal - valorDescuento;
    if (cantidad < 0) return cantidad * costo;
    return 0;
}

inline double valueAtCost(const QVariant& cantidad, const QVariant& subtotal, const QVariant& valorDescuento,
                          const QVariant& costo) {
    return valueAtCost(cantidad.toDouble(), subtotal.toDouble(), valorDescuento.toDouble(), costo.toDouble());
}

// The same as an SQL expression over the MOVIMIENTODETALLE columns of `alias` ("D"): inline, as
// calling VALORCOSTO per row costs more than the sum over millions of lines.
inline QString valueAtCostSql(const QString& alias) {
    return QStringLiteral(
               "(CASE WHEN %1.CANTIDAD > 0 THEN COALESCE(%1.SUBTOTAL, 0) - COALESCE(%1.VALORDESCUENTO, 0) "
               "WHEN %1.CANTIDAD < 0 THEN %1.CANTIDAD * COALESCE(%1.COSTO, 0) ELSE 0 END)")
        .arg(alias);
}

} // namespace movements
