/*
 * Reads the sales report in a single query, one row per document of the type, optionally narrowed
 * to one company, and maps each row into PosInvoiceRow by column position.
 */
#include "movements/PosInvoiceList.h"

#include "platform/db/Session.h"

namespace movements {

std::vector<PosInvoiceRow> PosInvoiceList::read(db::Session& s, const QString& documento,
                                                const QString& empresa) {
    // The payments are summed per document before the join, so a document with several payments
    // stays one row; each sum belongs to the row's own company and type.
    QString sql = QStringLiteral(
        "SELECT M.EMPRESA, M.CONSECUTIVO, M.FECHA, M.FACTURA, COALESCE(M.NETO, 0), "
        "COALESCE(M.NETO, 0) - COALESCE(A.PAGO, 0), M.CLIENTE, P.NOMBRE, M.VENDEDOR "
        "FROM MOVIMIENTO M "
        "LEFT JOIN (SELECT EMPRESA, DOCUMENTO, CONSECUTIVO, SUM(VALOR) PAGO FROM MOVIMIENTOABONOS "
        "           WHERE DOCUMENTO = :DOC1 GROUP BY EMPRESA, DOCUMENTO, CONSECUTIVO) A "
        "  ON A.EMPRESA = M.EMPRESA AND A.DOCUMENTO = M.DOCUMENTO AND A.CONSECUTIVO = M.CONSECUTIVO "
        "LEFT JOIN PROVEEDORES P ON P.NIT = M.CLIENTE "
        "WHERE M.DOCUMENTO = :DOC2");
    // The type is bound twice, once for the payments subquery and once for the outer filter; when
    // a company is given, the whole parameter list is rebuilt with the third name.
    db::Params params{{"DOC1", documento}, {"DOC2", documento}};
    if (!empresa.isEmpty()) {
        sql += QStringLiteral(" AND M.EMPRESA = :EMPRESA");
        params = db::Params{{"DOC1", documento}, {"DOC2", documento}, {"EMPRESA", empresa}};
    }
    sql += QStringLiteral(" ORDER BY M.EMPRESA, M.CONSECUTIVO");
    std::vector<PosInvoiceRow> rows;
    for (const db::Row& r : s.all(sql, params)) {
        const QString nombre = r.at(7).toString().trimmed();
        // A null NOMBRE means no third party matched the customer and shows as kUnknownNit. NETO
        // 100000 with payments of 30000 and 20000 gives saldo 50000; with no payments, saldo
        // equals NETO.
        rows.push_back({r.at(0).toString(), r.at(1).toInt(), r.at(2).toDateTime(), r.at(3),
                        r.at(4).toDouble(), r.at(5).toDouble(), r.at(6),
                        r.at(7).isNull() ? kUnknownNit : nombre, r.at(8)});
    }
    return rows;
}

} // namespace movements
