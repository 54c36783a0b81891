#pragma once
// The sale prices of an item per packing unit (PRODUCTOSVALORVENTA): the company price that follows
// the counter price, the profit index read from the prices and the counter price read from the index.
// VAT is added only to a counter price as it is typed; a price already stored is never raised again.

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Session;
}

namespace master {

// What the item itself brings to its price rows.
struct ItemPricing {
    double precioCompra = 0;
    double valorIva = 0;
    bool precioMasIva = false; // PRECIOMASIVA "S": the counter price already includes VAT
    double cantidadEmpacada = 0;
};

// One price row as stored.
struct PriceRow {
    double cantidad = 0;
    double mostrador = 0; // VALORVENTAMOSTRADOR
    double ind = 0;       // IND
    double empresa = 0;   // VALORVENTAEMPRESA
};

class ItemPrices {
  public:
    // R(x + x * 3.5 / 100): what a company pays for what the counter sells at x.
    static double companyPrice(double mostrador);
    // The counter price as typed, with the item's VAT added when its prices exclude VAT.
    static double withVat(const ItemPricing& item, double typed);
    // IND = R(PRECIOCOMPRA / counter price x 100) / 100. A counter price of 0 is refused.
    static double indexFrom(const ItemPricing& item, double mostrador);
    // Counter price from the index: unit cost R(PRECIOCOMPRA / CANTIDADEMPACADA), package cost
    // R(cantidad x unit cost), price R(package cost / IND). A package quantity or index of 0 is refused.
    static double counterFrom(const ItemPricing& item, double cantidad, double ind);

    static ItemPricing pricingOf(db::Session& session, int producto);
    static std::optional<PriceRow> find(db::Session& session, int producto, const QString& unidad);

    // Leaving "Valor Mostrador" with `typed` just typed: VAT added once, the index and the company price
    // follow. A new row gets CANTIDAD `cantidad`, or 1 when none is given; an existing row keeps its
    // own unless one is given.
    static PriceRow typeCounterPrice(db::Session& session, int producto, const QString& unidad, double typed,
                                     std::optional<double> cantidad = std::nullopt);
    // "Calcula Precio X Indice": the index again from the stored counter price, which stays as it is.
    static PriceRow recomputeIndex(db::Session& session, int producto, const QString& unidad);
    // "Calcula Indice": IND = `ind`, and the counter price computed from it.
    static PriceRow setIndex(db::Session& session, int producto, const QString& unidad, double ind,
                             std::optional<double> cantidad = std::nullopt);

    // Writes the row as given (the company price follows the counter price) in one statement.
    static PriceRow write(db::Session& session, int producto, const QString& unidad, PriceRow row);
};

} // namespace master
