/*
 * Keeps a purchase order's lines and header totals in step with the order's requisition. save and
 * loadRequisition look up the order's requisition first, then write lines and recompute the header
 * totals inside lockedOnRequisition, so the quantity check and the write happen together in that
 * call. write prices a line through amounts, then either updates the numbered line or inserts a
 * new one through insertWithNextKey. recomputeTotals then sums the lines into ORDENCOMPRA. remove
 * works in a plain transaction without the requisition lock, and lines reads the order back for
 * display.
 */
#include "purchasing/OrderLines.h"

#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/numbers/Rounding.h"
#include "purchasing/Orders.h"
#include "purchasing/RequisitionLock.h"

namespace purchasing {

namespace {

// Quantities are doubles typed by people: a sum that differs from the limit in the last bits fits.
constexpr double kTolerance = 1e-9;

// An empty string is stored as NULL rather than as ''.
QVariant text(const QString& v) {
    return v.isEmpty() ? QVariant() : QVariant(v);
}

} // namespace

OrderLines::OrderLines(db::Session& session) : session_(session) {}

// A unit price below 1 falls back to the item's price. The discount is a percentage of the
// subtotal, and VAT is a percentage of the subtotal less that discount. For example, 3 at 1500
// with 10 and 20 gives a subtotal of 4500, a discount of 450 and VAT of 20% of 4050, which is 810.
LineAmounts OrderLines::amounts(double cantidad, double precioUnidad, double itemPrice, double descuento,
                                double iva) {
    LineAmounts a;
    a.precioUnidad = precioUnidad < 1 ? itemPrice : precioUnidad;
    a.subtotal = numbers::roundTo(cantidad * a.precioUnidad, 1);
    a.valorDescuento = descuento > 0 ? numbers::roundHalfEven(descuento * a.subtotal / 100) : 0;
    a.valorIva = iva > 0 ? numbers::roundHalfEven(iva * (a.subtotal - a.valorDescuento) / 100) : 0;
    return a;
}

// Freight and insurance are added and the discount is subtracted, for example 4500 + 0 + 0 + 810 -
// 450 = 4860.
double OrderLines::neto(double subtotal, double fletes, double seguros, double iva, double descuento) {
    return numbers::roundHalfEven(subtotal + fletes + seguros + iva - descuento);
}

// Thanks to the LEFT JOIN, an item with no unit row still comes back, with an empty unit name;
// nullopt means the item itself does not exist.
std::optional<ItemDefaults> OrderLines::item(int producto) const {
    const auto r = session_.first(QStringLiteral("SELECT P.NOMBRE, P.UNIDAD, U.NOMBRE, P.VALORUNIDAD, "
                                                 "P.VALORIVA FROM PRODUCTOS P "
                                                 "LEFT JOIN UNIDADES U ON U.UNIDAD = P.UNIDAD "
                                                 "WHERE P.PRODUCTO = ?"),
                                  {producto});
    if (!r) return std::nullopt;
    return ItemDefaults{r->at(0).toString(), r->at(1).toString(), r->at(2).toString(), r->at(3).toDouble(),
                        r->at(4).toDouble()};
}

// Sums this item's quantities over every order of the requisition, leaving out the line (orden,
// linea) so that an edited line's old quantity is not counted against its new one. Zeroed lines
// add nothing, and no rows give 0.
double OrderLines::alreadyOrdered(const QString& empresa, int requisicion, int producto, int orden,
                                  int linea) const {
    return session_
        .scalar(QStringLiteral("SELECT SUM(D.CANTIDAD) FROM ORDENCOMPRA O "
                               "JOIN ORDENCOMPRADETALLE D ON D.EMPRESA = O.EMPRESA "
                               "AND D.CONSECUTIVO = O.CONSECUTIVO "
                               "WHERE O.EMPRESA = ? AND O.REQUISICION = ? AND D.PRODUCTO = ? "
                               "AND NOT (D.CONSECUTIVO = ? AND D.LINEA = ?) "
                               // Left to itself the engine walks every line of the item by PRODUCTO;
                               // the requisition's orders are a few dozen rows.
                               "PLAN JOIN (O INDEX (IX_ORDENCOMPRA_REQUISICION), "
                               "D INDEX (IX_ORDENCOMPRADET_PRODUCTO))"),
                {empresa, requisicion, producto, orden, linea})
        .toDouble();
}

// Several requisition lines of the same item add up, for example 4 + 4 gives 8.
double OrderLines::required(const QString& empresa, int requisicion, int producto) const {
    return session_
        .scalar(QStringLiteral("SELECT SUM(CANTIDAD) FROM COMITECOMPRASDETALLE "
                               "WHERE EMPRESA = ? AND CONSECUTIVO = ? AND PRODUCTO = ?"),
                {empresa, requisicion, producto})
        .toDouble();
}

int OrderLines::requisitionOf(const QString& empresa, int orden) const {
    const auto r = session_.first(
        QStringLiteral("SELECT REQUISICION FROM ORDENCOMPRA WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, orden});
    if (!r) throw db::Refusal(QStringLiteral("No existe la orden de compra %1").arg(orden));
    // An order without a requisition has nothing to check quantities against, so it is refused.
    if (!r->at(0).isValid()) throw db::Refusal(QString::fromUtf8(Orders::kNoRequisition));
    return r->at(0).toInt();
}

int OrderLines::write(const QString& empresa, int orden, int requisicion, const OrderLineInput& line,
                      const ItemDefaults& item) {
    // Zero is allowed; only negative quantities are refused.
    if (line.cantidad < 0) throw db::Refusal(QStringLiteral("La cantidad no puede ser negativa"));
    // For example, with 10 required and 7 on other lines, a new quantity of 3 fits (10 + 1e-9 is
    // not below 10) and 3.5 is refused.
    if (required(empresa, requisicion, line.producto) + kTolerance <
        alreadyOrdered(empresa, requisicion, line.producto, orden, line.linea) + line.cantidad)
        throw db::Refusal(QString::fromUtf8(kExceeds));
    // The item's price is passed both as the default and as the fallback, so a line price below 1
    // is also replaced by the item's price.
    const LineAmounts a = amounts(line.cantidad, line.precioUnidad.value_or(item.valorUnidad),
                                  item.valorUnidad, line.descuento, line.iva.value_or(item.valorIva));
    const double iva = line.iva.value_or(item.valorIva);
    // Takes the line's unit or, when it has none, the item's default unit; an empty unit is stored
    // as NULL.
    const QVariant unit = text(line.unidadCompra.value_or(item.unidad));
    // A positive line number edits that line; 0 or a negative number adds a new line.
    if (line.linea > 0) {
        const int changed = session_.execute(
            QStringLiteral("UPDATE ORDENCOMPRADETALLE SET PRODUCTO = ?, CANTIDAD = ?, "
                           "RECIBIDA = COALESCE(RECIBIDA, 0), PRECIOUNIDAD = ?, DESCUENTO = ?, SUBTOTAL = ?, "
                           "IVA = ?, VALORIVA = ?, VALORDESCUENTO = ?, UNIDADCOMPRA = ?, OBESERVACIONES = ?, "
                           "MASOBS = ? WHERE EMPRESA = ? AND CONSECUTIVO = ? AND LINEA = ?"),
            {line.producto, line.cantidad, a.precioUnidad, line.descuento, a.subtotal, iva, a.valorIva,
             a.valorDescuento, unit, text(line.observaciones), text(line.masObs), empresa, orden,
             line.linea});
        if (changed == 0)
            throw db::Refusal(
                QStringLiteral("No existe la linea %1 de la orden %2").arg(line.linea).arg(orden));
        return line.linea;
    }
    // The new line's number comes from insertWithNextKey, given the order's current MAX(LINEA),
    // and it is what write returns.
    return db::insertWithNextKey(
        session_,
        QStringLiteral("SELECT MAX(LINEA) FROM ORDENCOMPRADETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, orden}, [&](int linea) {
            session_.execute(
                QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                               "CANTIDAD, RECIBIDA, PRECIOUNIDAD, DESCUENTO, SUBTOTAL, IVA, VALORIVA, "
                               "VALORDESCUENTO, UNIDADCOMPRA, OBESERVACIONES, MASOBS) "
                               "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {empresa, orden, linea, line.producto, line.cantidad, a.precioUnidad, line.descuento,
                 a.subtotal, iva, a.valorIva, a.valorDescuento, unit, text(line.observaciones),
                 text(line.masObs)});
        });
}

// The requisition and the item are checked before the lock is taken. Inside it, the totals are
// recomputed right after the write, so the header includes the new line.
int OrderLines::save(const QString& empresa, int orden, const OrderLineInput& line) {
    const int requisicion = requisitionOf(empresa, orden);
    const auto defaults = item(line.producto);
    if (!defaults) throw db::Refusal(QString::fromUtf8(kNoItem));
    int linea = 0;
    lockedOnRequisition(session_, empresa, requisicion, [&] {
        linea = write(empresa, orden, requisicion, line, *defaults);
        recomputeTotals(empresa, orden);
    });
    return linea;
}

// Deleting a line number that does not exist changes no row, but the totals are still recomputed
// and committed.
void OrderLines::remove(const QString& empresa, int orden, int linea) {
    db::Transaction tx(session_);
    session_.execute(
        QStringLiteral("DELETE FROM ORDENCOMPRADETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ? AND LINEA = ?"),
        {empresa, orden, linea});
    recomputeTotals(empresa, orden);
    tx.commit();
}

RequisitionLoad OrderLines::loadRequisition(const QString& empresa, int orden) {
    const int requisicion = requisitionOf(empresa, orden);
    RequisitionLoad load;
    lockedOnRequisition(session_, empresa, requisicion, [&] {
        // load is reset at the start of the callback, so each run of it starts with no lines added
        // and no refusals.
        load = {};
        const auto rows = session_.all(
            QStringLiteral("SELECT PRODUCTO, PRECIOUNIDAD, CANTIDAD, UNIDADCOMPRA, LINEA "
                           "FROM COMITECOMPRASDETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ? ORDER BY LINEA"),
            {empresa, requisicion});
        for (const db::Row& r : rows) {
            const int producto = r.at(0).toInt();
            const auto defaults = item(producto);
            // A NULL PRODUCTO reads as 0 through toInt, so it is tested on the raw value; such a
            // line, or one whose item is unknown, is reported with its requisition line number.
            if (!r.at(0).isValid() || !defaults) {
                load.refused << QStringLiteral("Linea %1 de la requisicion: %2")
                                    .arg(r.at(4).toInt())
                                    .arg(QString::fromUtf8(kNoItem));
                continue;
            }
            // The lines written earlier in this loop count too, so two requisition lines of one item
            // share what is left of it.
            const double left =
                required(empresa, requisicion, producto) - alreadyOrdered(empresa, requisicion, producto);
            // For example, two requisition lines of one item asking for 4 each, with 8 required
            // and 2 already ordered: the first writes 4, and the second writes min(4, 2), which is
            // 2.
            const double cantidad = std::min(r.at(2).toDouble(), left);
            // A line with nothing left to order is skipped silently, without a refusal.
            if (cantidad <= kTolerance) continue;
            OrderLineInput line;
            line.producto = producto;
            line.cantidad = cantidad;
            // The requisition's price is taken as it stands; if it is below 1, amounts falls back
            // to the item's price.
            line.precioUnidad = r.at(1).toDouble();
            const QString unit = r.at(3).toString();
            if (!unit.isEmpty()) line.unidadCompra = unit;
            write(empresa, orden, requisicion, line, *defaults);
            ++load.added;
        }
        // The header totals are recomputed once, after all the lines have been written.
        recomputeTotals(empresa, orden);
    });
    return load;
}

// The unit name is joined on the line's own UNIDADCOMPRA, not on the item's default unit.
std::vector<OrderLine> OrderLines::lines(const QString& empresa, int orden) const {
    std::vector<OrderLine> out;
    for (const db::Row& r : session_.all(
             QStringLiteral("SELECT D.LINEA, D.PRODUCTO, P.NOMBRE, U.NOMBRE, D.CANTIDAD, D.RECIBIDA, "
                            "D.PRECIOUNIDAD, D.DESCUENTO, D.IVA, D.SUBTOTAL, D.VALORIVA, D.VALORDESCUENTO, "
                            "D.UNIDADCOMPRA, D.OBESERVACIONES, D.MASOBS FROM ORDENCOMPRADETALLE D "
                            "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                            "LEFT JOIN UNIDADES U ON U.UNIDAD = D.UNIDADCOMPRA "
                            "WHERE D.EMPRESA = ? AND D.CONSECUTIVO = ? ORDER BY D.LINEA"),
             {empresa, orden})) {
        OrderLine l;
        l.linea = r.at(0).toInt();
        l.producto = r.at(1).toInt();
        l.nombre = r.at(2).toString();
        l.nombreUnidad = r.at(3).toString();
        l.cantidad = r.at(4).toDouble();
        l.recibida = r.at(5).toDouble();
        l.precioUnidad = r.at(6).toDouble();
        l.descuento = r.at(7).toDouble();
        l.iva = r.at(8).toDouble();
        l.subtotal = r.at(9).toDouble();
        l.valorIva = r.at(10).toDouble();
        l.valorDescuento = r.at(11).toDouble();
        l.unidadCompra = r.at(12).toString();
        l.observaciones = r.at(13).toString();
        l.masObs = r.at(14).toString();
        out.push_back(l);
    }
    return out;
}

OrderTotals OrderLines::recomputeTotals(const QString& empresa, int orden) {
    // With no lines the sums are NULL, they read as 0, and NETO is then just freight plus
    // insurance.
    const auto sums = session_.first(
        QStringLiteral("SELECT SUM(SUBTOTAL), SUM(VALORDESCUENTO), SUM(VALORIVA) FROM ORDENCOMPRADETALLE "
                       "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, orden});
    const auto extra = session_.first(
        QStringLiteral("SELECT FLETES, SEGUROS FROM ORDENCOMPRA WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, orden});
    // FLETES and SEGUROS come from the header as they stand; a missing header is refused before
    // anything is written.
    if (!extra) throw db::Refusal(QStringLiteral("No existe la orden de compra %1").arg(orden));
    OrderTotals t;
    t.subtotal = sums->at(0).toDouble();
    t.descuento = sums->at(1).toDouble();
    t.iva = sums->at(2).toDouble();
    t.fletes = extra->at(0).toDouble();
    t.seguros = extra->at(1).toDouble();
    t.neto = neto(t.subtotal, t.fletes, t.seguros, t.iva, t.descuento);
    session_.execute(QStringLiteral("UPDATE ORDENCOMPRA SET SUBTOTAL = ?, DESCUENTO = ?, IVA = ?, NETO = ? "
                                    "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                     {t.subtotal, t.descuento, t.iva, t.neto, empresa, orden});
    return t;
}

} // namespace purchasing
