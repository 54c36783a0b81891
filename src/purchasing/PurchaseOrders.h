#pragma once
// A purchase order (ORDENCOMPRA) and its lines (ORDENCOMPRADETALLE) as the documents that receive it
// use them: whether the order is there, its supplier, the lines still pending, and what printing a
// receipt writes back (the received quantities and the closed status). Only these tables are read
// or written here; what the receiving documents hold is theirs to count.

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

// The supplier an order names and the supplier's address (NULL when either is missing).
struct OrderSupplier {
    QVariant nit{};
    QVariant direccion{};
};

// One order line not fully received yet.
struct PendingOrderLine {
    int linea = 0;
    int producto = 0;
    double cantidad = 0; // ordered
    double recibida = 0; // what the order has marked received (0 when nothing)
    double precioUnidad = 0;
    QString unidadCompra{};
    double descuento = 0;
    QString centroCostos{}; // the order's cost centre
};

class PurchaseOrders {
  public:
    // Whether the company has an order of that number.
    static bool exists(db::Session& session, const QString& empresa, int order);

    // The supplier of the company's order; nullopt when there is no such order.
    static std::optional<OrderSupplier> supplier(db::Session& session, const QString& empresa, int order);

    // The lines whose ordered quantity is above the received one, or with nothing received, in line
    // order.
    static std::vector<PendingOrderLine> pendingLines(db::Session& session, const QString& empresa,
                                                      int order);

    // Every line of the order for each item takes the quantity given for it as received (NULL when
    // the item was received nowhere); lines of other items keep theirs.
    static void setReceived(db::Session& session, const QString& empresa, int order,
                            const std::vector<std::pair<int, QVariant>>& receivedByItem);

    // The purchase unit of the order's first line of the item; nullopt when the order has no line of
    // it.
    static std::optional<QString> purchaseUnit(db::Session& session, const QString& empresa, int order,
                                               int producto);

    // The order is closed ("C").
    static void close(db::Session& session, const QString& empresa, int order);
};

} // namespace purchasing
