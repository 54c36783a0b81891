/*
 * Builds the three read-only grids of the point-of-sale load window from the database: the newest
 * headers of one company and document type, and the lines and the payments of one header. Each
 * public method hands the shared grid helper its captions, one display mask per column and a
 * parameterised query, and the helper copies every result row into the grid as it comes back.
 */
#include "movements/PosDocuments.h"

#include "platform/db/Session.h"

namespace movements {

namespace {

const QString kAmount = QStringLiteral("###,###.00");

// Captions and masks are matched to the query's columns by position only, so each caller lists
// them in its SELECT order; a query with no rows gives a grid with headings and no rows.
PosGrid grid(db::Session& s, QStringList captions, QStringList masks, const QString& sql,
             const db::Params& params) {
    PosGrid g{std::move(captions), std::move(masks), {}};
    for (const db::Row& r : s.all(sql, params))
        g.rows.push_back(QVariantList(r.values().begin(), r.values().end()));
    return g;
}

} // namespace

PosGrid PosDocuments::headers(db::Session& s, const QString& empresa, const QString& documento, int limit) {
    return grid(
        s,
        {QStringLiteral("Factura"), QStringLiteral("Fecha"), QStringLiteral("Cliente"),
         QStringLiteral("SubTotal"), QStringLiteral("Descuento"), QStringLiteral("Iva"),
         QStringLiteral("Neto")},
        {{}, QStringLiteral("dd/mm/yyyy"), QStringLiteral("###,###"), kAmount, kAmount, kAmount, kAmount},
        QStringLiteral("SELECT FIRST %1 CONSECUTIVO, FECHA, CLIENTE, SUBTOTAL, DESCUENTO, IVA, NETO "
                       "FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? ORDER BY CONSECUTIVO DESC")
            .arg(qMax(1, limit)),
        {empresa, documento});
}

PosGrid PosDocuments::lines(db::Session& s, const HeaderKey& k) {
    return grid(
        s,
        {QStringLiteral("Item"), QStringLiteral("Producto"), QStringLiteral("Cantidad"),
         QStringLiteral("Precio unidad"), QStringLiteral("Descuento"), QStringLiteral("Iva %"),
         QStringLiteral("Iva"), QStringLiteral("SubTotal"), QStringLiteral("Descuento %"),
         QStringLiteral("Descuento")},
        {{}, {}, QStringLiteral("###,###.00"), kAmount, kAmount, {}, kAmount, kAmount, {}, {}},
        QStringLiteral("SELECT LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, VALORDESCUENTO, IVA, VALORIVA, "
                       "SUBTOTAL, PORCENTAJEDESCUENTO, DESCUENTO FROM MOVIMIENTODETALLE "
                       "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ? ORDER BY LINEA"),
        {k.empresa, k.documento, k.consecutivo});
}

PosGrid PosDocuments::payments(db::Session& s, const HeaderKey& k) {
    return grid(s, {QStringLiteral("Pago"), QStringLiteral("Fecha"), QStringLiteral("Valor")},
                {{}, QStringLiteral("dd/mm/yyyy"), kAmount},
                QStringLiteral("SELECT ITEM, FECHA, VALOR FROM MOVIMIENTOABONOS "
                               "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ? ORDER BY ITEM"),
                {k.empresa, k.documento, k.consecutivo});
}

} // namespace movements
