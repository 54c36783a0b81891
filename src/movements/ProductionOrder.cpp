/*
 * Reads a finished item's components from PRODUCTOSSUB and posts one line per component into an
 * existing document through LineRules. This happens inside one transaction that also sets the
 * document's STATUS to 'L'. components serves both to show the components and as order's source of
 * lines.
 */
#include "movements/ProductionOrder.h"

#include "movements/DocumentTypes.h"
#include "movements/LineCellRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"

#include <cmath>

namespace movements {

std::vector<Component> ProductionOrder::components(db::Session& s, int producto) {
    std::vector<Component> out;
    // The inner join leaves out any component whose code is not in PRODUCTOS.
    for (const db::Row& r : s.all(
             QStringLiteral("SELECT S.SUBPRODUCTO, S.NOMBRE, S.CANTIDAD, P.NOMBRE, P.VALORPROMEDIO, P.UNIDAD "
                            "FROM PRODUCTOSSUB S INNER JOIN PRODUCTOS P ON S.SUBPRODUCTO = P.PRODUCTO "
                            "WHERE S.PRODUCTO = ? ORDER BY S.PRODUCTO, S.SUBPRODUCTO"),
             {producto})) {
        Component c;
        c.producto = r.at(0).toInt();
        c.descripcion = r.at(1).toString();
        c.cantidad = r.at(2).toDouble();
        c.nombre = r.at(3).toString();
        c.valorPromedio = r.at(4).toDouble();
        c.unidad = r.at(5).toString();
        out.push_back(c);
    }
    return out;
}

std::vector<PostedLine> ProductionOrder::order(db::Session& s, const HeaderKey& document, int producto,
                                               double quantity, const LineOptions& options) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(quantity > 0)) throw LineRefused(kBadQuantity);
    const auto type = DocumentType::byCode(s, document.documento);
    if (!type || !s.first(QStringLiteral("SELECT 1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                                         "CONSECUTIVO = ?"),
                          {document.empresa, document.documento, document.consecutivo}))
        throw LineRefused(HeaderRules::kNotFound);
    // All checks and the component read happen before the transaction opens.
    const std::vector<Component> parts = components(s, producto);
    if (parts.empty()) throw LineRefused(kNoComponents);

    db::Transaction t(s);
    LineRules rules(s);
    std::vector<PostedLine> posted;
    for (const Component& c : parts) {
        MovementLine l;
        l.producto = c.producto;
        // For example, a component of 2.5 per unit and a quantity of 4 give 10, signed for the
        // type. At an average cost of 3 its subtotal is 30, taken on the absolute quantity so the
        // sign does not flip it.
        l.cantidad = LineCellRules::signedQuantity(c.cantidad * quantity, *type);
        l.precioUnidad = c.valorPromedio;
        l.unidadMovimiento = c.unidad;
        l.unidadCompra = c.unidad;
        l.centroCostos = QString::number(producto);
        l.subproducto = producto;
        l.subtotal = c.valorPromedio * std::abs(l.cantidad);
        try {
            posted.push_back(rules.post(document, l, true, options));
        } catch (const LineRefused& e) {
            // Any refusal or database failure leaves before t.commit(), naming the component:
            // "Componente 102: " followed by the reason.
            throw LineRefused(kComponentPrefix.arg(c.producto) + e.message());
        } catch (const db::DbError& e) {
            throw LineRefused(kComponentPrefix.arg(c.producto) + e.userText());
        }
    }
    // The status changes only after every component line is posted, in the same transaction.
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET STATUS = 'L' WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                             "CONSECUTIVO = ?"),
              {document.empresa, document.documento, document.consecutivo});
    t.commit();
    return posted;
}

} // namespace movements
