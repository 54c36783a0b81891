#pragma once
// The lines of a purchase order (ORDENCOMPRADETALLE): the item's defaults, the requisition's limit
// over every order that serves it, the line amounts (price below 1 takes the item's, SUBTOTAL to one
// decimal, discount and VAT to whole amounts), the order's totals and NETO, and "Carga Requisicion".
// Every save locks the requisition row for the check and the write (RequisitionLock.h).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

// The values the item column fills in when an item is typed.
struct ItemDefaults {
    QString nombre{};
    QString unidad{}; // UNIDAD, the purchase unit
    QString nombreUnidad{};
    double valorUnidad = 0; // VALORUNIDAD, the list price
    double valorIva = 0;    // VALORIVA, the VAT percentage
};

// A line as typed: linea 0 adds one. An empty price, VAT or unit takes the item's.
struct OrderLineInput {
    int linea = 0;
    int producto = 0;
    double cantidad = 0;
    std::optional<double> precioUnidad{};
    double descuento = 0;
    std::optional<double> iva{};
    std::optional<QString> unidadCompra{};
    QString observaciones{};
    QString masObs{};
};

struct OrderLine {
    int linea = 0;
    int producto = 0;
    QString nombre{};       // the item's name; empty when the item is gone
    QString nombreUnidad{}; // the purchase unit's name
    double cantidad = 0;
    double recibida = 0;
    double precioUnidad = 0;
    double descuento = 0;
    double iva = 0;
    double subtotal = 0;
    double valorIva = 0;
    double valorDescuento = 0;
    QString unidadCompra{};
    QString observaciones{};
    QString masObs{};
};

// The amounts a line is saved with.
struct LineAmounts {
    double precioUnidad = 0;
    double subtotal = 0;
    double valorDescuento = 0;
    double valorIva = 0;
};

// The order's amounts as its header keeps them.
struct OrderTotals {
    double subtotal = 0;
    double descuento = 0;
    double iva = 0;
    double fletes = 0;
    double seguros = 0;
    double neto = 0;
};

// What "Carga Requisicion" did: the lines added, and the requisition lines it could not add.
struct RequisitionLoad {
    int added = 0;
    QStringList refused{};
};

class OrderLines {
  public:
    static constexpr const char* kExceeds = "Cantidad excede de la Requisicion";
    static constexpr const char* kNoItem = "Producto No Existe";

    explicit OrderLines(db::Session& session);

    // The amounts of a line: a price below 1 takes the item's list price; SUBTOTAL is quantity x
    // price to one decimal; the discount and the VAT (on the discounted subtotal) to whole amounts.
    static LineAmounts amounts(double cantidad, double precioUnidad, double itemPrice, double descuento,
                               double iva);
    // NETO: subtotal + freight + insurance + VAT - discount, to a whole amount.
    static double neto(double subtotal, double fletes, double seguros, double iva, double descuento);

    // The item's defaults; nullopt when it does not exist.
    std::optional<ItemDefaults> item(int producto) const;

    // What the company's orders for the requisition hold of the item, every order and line counted
    // but the line (orden, linea) being saved.
    double alreadyOrdered(const QString& empresa, int requisicion, int producto, int orden = 0,
                          int linea = 0) const;
    // The requisition's quantity of the item (0 when it has none).
    double required(const QString& empresa, int requisicion, int producto) const;

    // Adds the line or changes line `linea`, with the order's totals, in one transaction under the
    // requisition's lock. Refuses an item that does not exist (kNoItem) and a quantity beyond what
    // the requisition has left (kExceeds). A changed line keeps what was received of it. Returns the
    // line number.
    int save(const QString& empresa, int orden, const OrderLineInput& line);
    // Deletes the line and recomputes the order's totals.
    void remove(const QString& empresa, int orden, int linea);

    // "Carga Requisicion": one line per requisition line, for the smaller of its quantity and what is
    // left of its item over every order of the requisition; nothing left, no line.
    RequisitionLoad loadRequisition(const QString& empresa, int orden);

    std::vector<OrderLine> lines(const QString& empresa, int orden) const;

    // Sums this order's lines into its header and recomputes NETO; returns what was stored.
    OrderTotals recomputeTotals(const QString& empresa, int orden);

  private:
    int requisitionOf(const QString& empresa, int orden) const;
    int write(const QString& empresa, int orden, int requisicion, const OrderLineInput& line,
              const ItemDefaults& item);

    db::Session& session_;
};

} // namespace purchasing
