/*
 * Moves every line of one stored document into another through LineRules. sourceTypes and lines
 * feed the choice and preview of the source. run does the move in one transaction: it removes all
 * source lines, posts copies into the target, then sets the target's STATUS to 'L'. Any refusal
 * during the move is rethrown with the number of the source line it happened on.
 */
#include "movements/RemissionTransfer.h"

#include "platform/db/DbError.h"
#include "platform/db/Session.h"

namespace movements {

namespace {

bool headerExists(db::Session& s, const HeaderKey& k) {
    return s
        .first(QStringLiteral(
                   "SELECT 1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
               {k.empresa, k.documento, k.consecutivo})
        .has_value();
}

} // namespace

std::vector<std::pair<QString, QString>> RemissionTransfer::sourceTypes(db::Session& s) {
    std::vector<std::pair<QString, QString>> out;
    // Ordered by name, then by code, so types that share a name keep a stable order.
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT DOCUMENTO, NOMBRE FROM DOCUMENTOS ORDER BY NOMBRE, DOCUMENTO")))
        out.emplace_back(r.at(0).toString(), r.at(1).toString());
    return out;
}

std::vector<MovementLine> RemissionTransfer::lines(db::Session& s, const HeaderKey& k) {
    std::vector<MovementLine> out;
    for (const db::Row& r :
         s.all(QStringLiteral(
                   "SELECT LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, UNIDADMOVIMIENTO, UNIDADCOMPRA, "
                   "CENTROCOSTOS, SUBPRODUCTO, BODEGA, DESCUENTO, VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, "
                   "OBSERVACION FROM MOVIMIENTODETALLE WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                   "CONSECUTIVO = ? ORDER BY LINEA"),
               {k.empresa, k.documento, k.consecutivo})) {
        MovementLine l;
        l.linea = r.at(0).toInt();
        l.producto = r.at(1).toInt();
        l.cantidad = r.at(2).toDouble();
        l.precioUnidad = r.at(3).toDouble();
        l.unidadMovimiento = r.at(4).toString();
        l.unidadCompra = r.at(5).toString();
        l.centroCostos = r.at(6).toString();
        // A NULL SUBPRODUCTO stays an empty QVariant instead of being converted to 0.
        l.subproducto = r.at(7).isNull() ? QVariant() : r.at(7);
        l.bodega = r.at(8).toInt();
        l.descuento = r.at(9).toDouble();
        l.valorDescuento = r.at(10).toDouble();
        l.iva = r.at(11).toDouble();
        l.valorIva = r.at(12).toDouble();
        l.subtotal = r.at(13).toDouble();
        l.observacion = r.at(14).toString();
        out.push_back(l);
    }
    return out;
}

TransferResult RemissionTransfer::run(db::Session& s, const HeaderKey& target, const HeaderKey& source,
                                      const LineOptions& options) {
    // Two keys equal in all three fields are the same document and are refused.
    if (target.empresa == source.empresa && target.documento == source.documento &&
        target.consecutivo == source.consecutivo)
        throw LineRefused(kSameDocument);
    if (!headerExists(s, target) || !headerExists(s, source)) throw LineRefused(HeaderRules::kNotFound);

    db::Transaction t(s);
    // Both headers were checked before the transaction; the source's lines are read inside it.
    const std::vector<MovementLine> sources = lines(s, source);
    // A source without lines is refused here, outside the try below, so its text carries no line
    // prefix.
    if (sources.empty()) throw LineRefused(kNoLines);
    LineRules rules(s);
    int current = 0;
    TransferResult result;
    try {
        // The remission gives its stock back first, so an issue moved into a guarded type finds it.
        for (const MovementLine& l : sources) {
            current = l.linea;
            rules.remove(source, l.linea);
        }
        for (const MovementLine& l : sources) {
            current = l.linea;
            MovementLine copy = l;
            copy.linea = 0;
            copy.cantidadRecibida = QVariant();
            const PostedLine posted = rules.post(target, copy, true, options);
            // The first posted copy sets firstLine; each copy overwrites lastLine and totals, so
            // they end as the last copy's.
            if (result.moved++ == 0) result.firstLine = posted.line.linea;
            result.lastLine = posted.line.linea;
            result.totals = posted.totals;
        }
        s.execute(QStringLiteral("UPDATE MOVIMIENTO SET STATUS = 'L' WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                                 "CONSECUTIVO = ?"),
                  {target.empresa, target.documento, target.consecutivo});
        // Reached only after all removals, copies and the status change; any exception skips the
        // commit.
        t.commit();
    } catch (const LineRefused& e) {
        throw LineRefused(kLinePrefix.arg(current) + e.message());
    } catch (const db::DbError& e) {
        throw LineRefused(kLinePrefix.arg(current) + e.userText());
    }
    return result;
}

} // namespace movements
