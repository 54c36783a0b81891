/*
 * Reads one document for the line window from MOVIMIENTO and MOVIMIENTODETALLE, each read by the
 * same key of company, type and number. heading and totals read the header row and answer nullopt
 * or all-NULL totals when it is missing. read returns every detail row in LINEA order, pairing
 * each stored MovementLine with the item's name and reference. The three reads are independent,
 * and none needs another to run first.
 */
#include "movements/DocumentLines.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"

namespace movements {

// The LEFT JOINs keep the heading when the third party or the company has no row; its names then
// come back as empty strings.
std::optional<DocumentHeading> DocumentLines::heading(db::Session& session, const HeaderKey& k) {
    const auto r = session.first(
        QStringLiteral(
            "SELECT M.BODEGA, M.CLIENTE, P.NOMBRE, E.NOMBRE FROM MOVIMIENTO M "
            "LEFT JOIN PROVEEDORES P ON P.NIT = M.CLIENTE LEFT JOIN EMPRESAS E ON E.EMPRESA = M.EMPRESA "
            "WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? AND M.CONSECUTIVO = ?"),
        {k.empresa, k.documento, k.consecutivo});
    if (!r) return std::nullopt;
    // The indexes follow the SELECT list: 0 BODEGA, 1 CLIENTE, 2 the third party's name, 3 the
    // company's name.
    return DocumentHeading{r->at(0).toInt(), r->at(1).toDouble(), r->at(2).toString(), r->at(3).toString()};
}

std::vector<ShownLine> DocumentLines::read(db::Session& session, const HeaderKey& k) {
    std::vector<ShownLine> out;
    // The LEFT JOIN on PRODUCTOS keeps a line whose item has no row, with an empty name and
    // reference. Every index below tracks this column list, so adding a column here shifts them.
    for (const db::Row& r : session.all(
             QStringLiteral(
                 "SELECT D.LINEA, D.PRODUCTO, P.NOMBRE, D.SUBPRODUCTO, P.REFERENCIA, D.UNIDADMOVIMIENTO, "
                 "D.CENTROCOSTOS, D.CANTIDAD, D.PRECIOUNIDAD, D.COSTO, D.DESCUENTO, D.IVA, D.SUBTOTAL, "
                 "D.VALORIVA, D.VALORDESCUENTO, D.OBSERVACION, D.UNIDADCOMPRA, D.CANTIDADRECIBIDA, "
                 "D.BODEGA "
                 "FROM MOVIMIENTODETALLE D LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                 "WHERE D.EMPRESA = ? AND D.DOCUMENTO = ? AND D.CONSECUTIVO = ? ORDER BY D.LINEA"),
             {k.empresa, k.documento, k.consecutivo})) {
        ShownLine s;
        MovementLine& line = s.line;
        line.linea = r.at(0).toInt();
        line.producto = r.at(1).toInt();
        s.nombre = r.at(2).toString();
        // SUBPRODUCTO, like CANTIDADRECIBIDA below, is assigned as the raw value rather than
        // converted like the other columns.
        line.subproducto = r.at(3);
        s.referencia = r.at(4).toString();
        line.unidadMovimiento = r.at(5).toString();
        line.centroCostos = r.at(6).toString();
        line.cantidad = r.at(7).toDouble();
        line.precioUnidad = r.at(8).toDouble();
        line.costo = r.at(9).toDouble();
        line.descuento = r.at(10).toDouble();
        line.iva = r.at(11).toDouble();
        line.subtotal = r.at(12).toDouble();
        line.valorIva = r.at(13).toDouble();
        line.valorDescuento = r.at(14).toDouble();
        line.observacion = r.at(15).toString();
        line.unidadCompra = r.at(16).toString();
        line.cantidadRecibida = r.at(17);
        line.bodega = r.at(18).toInt();
        out.push_back(std::move(s));
    }
    return out;
}

StoredTotals DocumentLines::totals(db::Session& session, const HeaderKey& k) {
    const auto t = session.first(QStringLiteral("SELECT SUBTOTAL, DESCUENTO, IVA, NETO FROM MOVIMIENTO "
                                                "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                                 {k.empresa, k.documento, k.consecutivo});
    // No header row: a default StoredTotals, with all four values invalid.
    if (!t) return {};
    // Passed on unconverted, so a NULL column stays NULL instead of becoming 0.
    return {t->at(0), t->at(1), t->at(2), t->at(3)};
}

} // namespace movements
