/*
 * Line-level helpers that each stand alone against the session: a unit-price calculation that
 * touches no database, reads of one stored line, an item rename paired with the line's remark in
 * one transaction, and a list of a third party's documents.
 */
#include "movements/LineUtilities.h"

#include "movements/RemissionTransfer.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/numbers/Rounding.h"

#include <cmath>

namespace movements {

UnitPrice LineUtilities::unitPrice(double cantidad, double precioUnidad, double porcentaje, double subtotal) {
    if (cantidad == 0) throw db::Refusal(kZeroQuantity);
    const double q = std::abs(cantidad);
    UnitPrice out;
    // Example: cantidad -4, precio 25, porcentaje 10 gives q 4 and a discount of 4 x 25 x 10 / 100
    // = 10; with subtotal 90 the unit price is (90 - 10) / 4 = 20.
    out.valorDescuento = numbers::roundHalfEven(q * precioUnidad * porcentaje / 100);
    out.precioUnidad = (subtotal - out.valorDescuento) / q;
    return out;
}

MovementLine LineUtilities::storedLine(db::Session& s, const HeaderKey& k, int linea) {
    // Reads every line of the document through RemissionTransfer and returns the first with this
    // number, so the result has the shape the line rules post.
    for (const MovementLine& l : RemissionTransfer::lines(s, k))
        if (l.linea == linea) return l;
    throw db::Refusal(HeaderRules::kNotFound);
}

LineUtilities::Naming LineUtilities::naming(db::Session& s, const HeaderKey& k, int linea) {
    // The LEFT JOIN keeps a line whose item is missing from PRODUCTOS; its name then reads as an
    // empty text.
    const auto r =
        s.first(QStringLiteral("SELECT D.PRODUCTO, P.NOMBRE, D.OBSERVACION FROM MOVIMIENTODETALLE D "
                               "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO WHERE D.EMPRESA = ? "
                               "AND D.DOCUMENTO = ? AND D.CONSECUTIVO = ? AND D.LINEA = ?"),
                {k.empresa, k.documento, k.consecutivo, linea});
    if (!r) throw db::Refusal(HeaderRules::kNotFound);
    return {r->at(0).toInt(), r->at(1).toString(), r->at(2).toString()};
}

void LineUtilities::rename(db::Session& s, const HeaderKey& k, int linea, const QString& nombre,
                           const QString& observacion) {
    // Lengths are checked before the transaction opens, so a refused text starts nothing.
    if (nombre.size() > kNameLength) throw db::Refusal(kNameTooLong.arg(kNameLength));
    if (observacion.size() > kRemarkLength) throw db::Refusal(kRemarkTooLong.arg(kRemarkLength));
    db::Transaction t(s);
    const Naming current = naming(s, k, linea);
    // NOMBRE is changed on the item itself, so the new name shows wherever the item is used, not
    // only on this line.
    s.execute(QStringLiteral("UPDATE PRODUCTOS SET NOMBRE = ? WHERE PRODUCTO = ?"),
              {nombre, current.producto});
    s.execute(
        QStringLiteral("UPDATE MOVIMIENTODETALLE SET OBSERVACION = ? WHERE EMPRESA = ? AND DOCUMENTO = ? "
                       "AND CONSECUTIVO = ? AND LINEA = ?"),
        {observacion, k.empresa, k.documento, k.consecutivo, linea});
    t.commit();
}

std::vector<CustomerDocument> LineUtilities::customerDocuments(db::Session& s, const QString& empresa,
                                                               const QString& documento, double nit) {
    std::vector<CustomerDocument> out;
    // The inner join leaves out documents whose CLIENTE has no PROVEEDORES row.
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT M.DOCUMENTO, M.CONSECUTIVO, M.FECHA, M.FACTURA, M.SUBTOTAL "
                              "FROM MOVIMIENTO M INNER JOIN PROVEEDORES P ON M.CLIENTE = P.NIT "
                              "WHERE M.CLIENTE = ? AND M.EMPRESA = ? AND M.DOCUMENTO = ? "
                              "ORDER BY M.FACTURA, M.FECHA"),
               {nit, empresa, documento})) {
        CustomerDocument d;
        d.documento = r.at(0).toString();
        d.consecutivo = r.at(1).toInt();
        d.fecha = r.at(2).toDate();
        d.factura = r.at(3);
        d.subtotal = r.at(4).toDouble();
        out.push_back(d);
    }
    return out;
}

} // namespace movements
