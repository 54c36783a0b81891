/*
 * Computes an item's sale prices per packing unit and stores them in PRODUCTOSVALORVENTA. Each of
 * the three entry points checks the unit, reads the item's purchase data through pricingOf, starts
 * from the stored row or a fresh one, sets either the counter price or the index, and hands the
 * row to write. write always derives the company price from the counter price and upserts the row
 * in one statement. Every rule broken is thrown as a warning db::Refusal.
 */
#include "master/ItemPrices.h"

#include "platform/db/Refusal.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/numbers/Rounding.h"

#include <cmath>

namespace master {

namespace {

using numbers::roundHalfEven;

void refuse(const QString& text) {
    throw db::Refusal(text, db::Refusal::Severity::Warning);
}

// A price computed from a division that the checks let through must still be a number a row can hold.
double finite(double value) {
    if (!std::isfinite(value)) refuse(QStringLiteral("El precio calculado no es un número válido"));
    return value;
}

} // namespace

double ItemPrices::companyPrice(double mostrador) {
    // A counter price of 1000 gives 1000 + 35 = 1035 before rounding.
    return roundHalfEven(mostrador + mostrador * 3.5 / 100);
}

double ItemPrices::withVat(const ItemPricing& item, double typed) {
    // An item whose prices already include VAT, or whose VAT rate is zero or negative, keeps the
    // typed value unchanged; with 19 and 1000 typed, the result is 1190.
    if (item.precioMasIva || item.valorIva <= 0) return typed;
    return typed + item.valorIva * typed / 100;
}

double ItemPrices::indexFrom(const ItemPricing& item, double mostrador) {
    if (mostrador == 0) refuse(QStringLiteral("El Valor Mostrador no puede ser cero"));
    // Purchase price 800 and counter price 1000 give 800 / 1000 × 100 = 80, which becomes 0.8
    // after the division by 100.
    return finite(roundHalfEven(item.precioCompra / mostrador * 100) / 100);
}

double ItemPrices::counterFrom(const ItemPricing& item, double cantidad, double ind) {
    if (item.cantidadEmpacada == 0)
        refuse(QStringLiteral("La Cantidad Empacada del producto no puede ser cero"));
    if (ind == 0) refuse(QStringLiteral("El Indice Utilidad no puede ser cero"));
    // Each step is rounded on its own. With purchase price 1200, 12 packed, quantity 6 and index
    // 0.8: unit cost 100, package cost 600, price 750.
    const double unitCost = roundHalfEven(item.precioCompra / item.cantidadEmpacada);
    const double packageCost = roundHalfEven(cantidad * unitCost);
    return finite(roundHalfEven(packageCost / ind));
}

ItemPricing ItemPrices::pricingOf(db::Session& session, int producto) {
    const auto r =
        session.first(QStringLiteral("SELECT PRECIOCOMPRA, VALORIVA, PRECIOMASIVA, CANTIDADEMPACADA "
                                     "FROM PRODUCTOS WHERE PRODUCTO = ?"),
                      {producto});
    // Checked first by every entry point, so an unknown item is refused before any price row is
    // read or written.
    if (!r) refuse(QStringLiteral("El producto %1 no existe").arg(producto));
    return ItemPricing{r->at(0).toDouble(), r->at(1).toDouble(), r->at(2).toString() == QLatin1String("S"),
                       r->at(3).toDouble()};
}

std::optional<PriceRow> ItemPrices::find(db::Session& session, int producto, const QString& unidad) {
    const auto r =
        session.first(QStringLiteral("SELECT CANTIDAD, VALORVENTAMOSTRADOR, IND, VALORVENTAEMPRESA "
                                     "FROM PRODUCTOSVALORVENTA WHERE PRODUCTO = ? AND UNIDAD = ?"),
                      {producto, unidad});
    if (!r) return std::nullopt;
    return PriceRow{r->at(0).toDouble(), r->at(1).toDouble(), r->at(2).toDouble(), r->at(3).toDouble()};
}

namespace {

PriceRow startingRow(db::Session& session, int producto, const QString& unidad,
                     std::optional<double> cantidad) {
    // A unit with no row yet starts with quantity 1 and zero prices; a quantity passed in replaces
    // the stored or default one.
    PriceRow row = ItemPrices::find(session, producto, unidad).value_or(PriceRow{1, 0, 0, 0});
    if (cantidad) row.cantidad = *cantidad;
    return row;
}

void checkUnit(const QString& unidad) {
    if (unidad.trimmed().isEmpty()) refuse(QStringLiteral("Falta el Codigo Unidad del precio"));
}

} // namespace

PriceRow ItemPrices::typeCounterPrice(db::Session& session, int producto, const QString& unidad, double typed,
                                      std::optional<double> cantidad) {
    checkUnit(unidad);
    const ItemPricing item = pricingOf(session, producto);
    PriceRow row = startingRow(session, producto, unidad, cantidad);
    row.mostrador = withVat(item, typed);
    row.ind = indexFrom(item, row.mostrador);
    return write(session, producto, unidad, row);
}

PriceRow ItemPrices::recomputeIndex(db::Session& session, int producto, const QString& unidad) {
    checkUnit(unidad);
    const ItemPricing item = pricingOf(session, producto);
    const auto stored = find(session, producto, unidad);
    // There is no counter price to recompute from, so a missing row is refused instead of being
    // created.
    if (!stored)
        refuse(QStringLiteral("El producto %1 no tiene precio para la unidad %2").arg(producto).arg(unidad));
    PriceRow row = *stored;
    row.ind = indexFrom(item, row.mostrador);
    return write(session, producto, unidad, row);
}

PriceRow ItemPrices::setIndex(db::Session& session, int producto, const QString& unidad, double ind,
                              std::optional<double> cantidad) {
    checkUnit(unidad);
    const ItemPricing item = pricingOf(session, producto);
    PriceRow row = startingRow(session, producto, unidad, cantidad);
    // The counter price is worked out from the new index before the index is stored; the index is
    // kept exactly as given, not rounded.
    row.mostrador = counterFrom(item, row.cantidad, ind);
    row.ind = ind;
    return write(session, producto, unidad, row);
}

PriceRow ItemPrices::write(db::Session& session, int producto, const QString& unidad, PriceRow row) {
    row.empresa = companyPrice(row.mostrador);
    // MATCHING (PRODUCTO, UNIDAD) updates the item's row for that unit when there is one and
    // inserts it otherwise. The unit is trimmed before it is stored.
    session.execute(QStringLiteral("UPDATE OR INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, "
                                   "VALORVENTAMOSTRADOR, IND, VALORVENTAEMPRESA) VALUES (?, ?, ?, ?, ?, ?) "
                                   "MATCHING (PRODUCTO, UNIDAD)"),
                    {producto, unidad.trimmed(), row.cantidad, row.mostrador, row.ind, row.empresa});
    return row;
}

} // namespace master
