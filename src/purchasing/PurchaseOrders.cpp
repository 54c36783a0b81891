/*
 * Static helpers that each take the caller's session and run one query or update on ORDENCOMPRA or
 * ORDENCOMPRADETALLE, keyed by company and order number. They open no transaction, which is left
 * to the caller.
 */
#include "purchasing/PurchaseOrders.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

namespace purchasing {

bool PurchaseOrders::exists(db::Session& s, const QString& empresa, int order) {
    return s
        .first(QStringLiteral("SELECT 1 FROM ORDENCOMPRA WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
               {empresa, order})
        .has_value();
}

std::optional<QString> PurchaseOrders::purchaseUnit(db::Session& s, const QString& empresa, int order,
                                                    int producto) {
    // FIRST 1 with ORDER BY LINEA picks the item's lowest-numbered line; a NULL unit comes back as
    // an empty string, not nullopt.
    const auto r =
        s.first(QStringLiteral("SELECT FIRST 1 UNIDADCOMPRA FROM ORDENCOMPRADETALLE "
                               "WHERE EMPRESA = ? AND CONSECUTIVO = ? AND PRODUCTO = ? ORDER BY LINEA"),
                {empresa, order, producto});
    if (!r) return std::nullopt;
    return r->at(0).toString().trimmed();
}

std::optional<OrderSupplier> PurchaseOrders::supplier(db::Session& s, const QString& empresa, int order) {
    // The LEFT JOIN keeps an order whose supplier is gone, whose address is then NULL; only a
    // missing order gives nullopt.
    const auto r = s.first(QStringLiteral("SELECT O.PROVEEDOR, P.DIRECCION FROM ORDENCOMPRA O "
                                          "LEFT JOIN PROVEEDORES P ON P.NIT = O.PROVEEDOR "
                                          "WHERE O.EMPRESA = ? AND O.CONSECUTIVO = ?"),
                           {empresa, order});
    if (!r) return std::nullopt;
    return OrderSupplier{r->at(0), r->at(1)};
}

std::vector<PendingOrderLine> PurchaseOrders::pendingLines(db::Session& s, const QString& empresa,
                                                           int order) {
    // A NULL RECIBIDA counts as pending and reads back as 0; a line with CANTIDAD 5 and RECIBIDA 5
    // is left out.
    const auto rows = s.all(
        QStringLiteral("SELECT D.LINEA, D.PRODUCTO, D.CANTIDAD, D.RECIBIDA, D.PRECIOUNIDAD, D.UNIDADCOMPRA, "
                       "D.DESCUENTO, O.CENTROCOSTOS "
                       "FROM ORDENCOMPRADETALLE D JOIN ORDENCOMPRA O ON O.EMPRESA = D.EMPRESA "
                       "AND O.CONSECUTIVO = D.CONSECUTIVO "
                       "WHERE D.EMPRESA = ? AND D.CONSECUTIVO = ? "
                       "AND (D.CANTIDAD > D.RECIBIDA OR D.RECIBIDA IS NULL) ORDER BY D.LINEA"),
        {empresa, order});
    std::vector<PendingOrderLine> lines;
    lines.reserve(rows.size());
    for (const db::Row& r : rows)
        lines.push_back({r.at(0).toInt(), r.at(1).toInt(), r.at(2).toDouble(), r.at(3).toDouble(),
                         r.at(4).toDouble(), r.at(5).toString(), r.at(6).toDouble(), r.at(7).toString()});
    return lines;
}

void PurchaseOrders::setReceived(db::Session& s, const QString& empresa, int order,
                                 const std::vector<std::pair<int, QVariant>>& receivedByItem) {
    // With nothing to write, it returns before preparing the statement.
    if (receivedByItem.empty()) return;
    // One prepared statement is rebound for each item; the WHERE matches by PRODUCTO, so every
    // line of that item takes the same value, and an item given twice keeps the last value.
    db::Statement update(s, QStringLiteral("UPDATE ORDENCOMPRADETALLE SET RECIBIDA = ? "
                                           "WHERE EMPRESA = ? AND CONSECUTIVO = ? AND PRODUCTO = ?"));
    for (const auto& [producto, received] : receivedByItem) {
        update.bind({received, empresa, order, producto});
        update.execute();
    }
}

void PurchaseOrders::close(db::Session& s, const QString& empresa, int order) {
    // No row count is checked, so a missing order changes nothing and is not refused.
    s.execute(QStringLiteral("UPDATE ORDENCOMPRA SET STATUS = 'C' WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
              {empresa, order});
}

} // namespace purchasing
