/*
 * Fills a receiving document from the purchase order its header names. orderOf reads that order
 * number from the header, and loadPending checks the order exists before using it. loadPending
 * takes the order's pending lines from PurchaseOrders and subtracts what is already received,
 * either from the receiving documents or from the order's own received column. It posts each line
 * that remains through LineRules and then marks the header "L". unitHint uses the same header
 * lookup to compare units.
 */
#include "movements/OrderLoading.h"

#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "purchasing/PurchaseOrders.h"

#include <map>

namespace movements {

namespace {

// A missing header or an empty ORDENCOMPRASALIDA comes back null, and callers read that as "no
// order".
QVariant orderOf(db::Session& s, const HeaderKey& k) {
    return s.scalar(QStringLiteral("SELECT ORDENCOMPRASALIDA FROM MOVIMIENTO "
                                   "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                    {k.empresa, k.documento, k.consecutivo});
}

// The quantity of each item the documents that receive the order already hold: every document type
// that receives against orders counts, not one fixed code.
std::map<int, double> heldByReceivingDocuments(db::Session& s, const QString& empresa, int order) {
    std::map<int, double> held;
    // Sums per item over every receiving document of the company that names this order, including
    // the current one. Rows whose item comes back invalid are left out.
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT L.PRODUCTO, SUM(L.CANTIDAD) FROM MOVIMIENTODETALLE L "
                              "JOIN MOVIMIENTO M ON M.EMPRESA = L.EMPRESA AND M.DOCUMENTO = "
                              "L.DOCUMENTO AND M.CONSECUTIVO = L.CONSECUTIVO "
                              "JOIN DOCUMENTOS T ON T.DOCUMENTO = M.DOCUMENTO "
                              "WHERE M.EMPRESA = ? AND M.ORDENCOMPRASALIDA = ? "
                              "AND T.ORDENCOMPRA = 'S' GROUP BY L.PRODUCTO"),
               {empresa, order}))
        if (r.at(0).isValid()) held[r.at(0).toInt()] = r.at(1).toDouble();
    return held;
}

} // namespace

bool OrderLoading::loadsPending(const QVariant& status) {
    return status.toString() == QLatin1String("G");
}

QString OrderLoading::unitHint(db::Session& s, const HeaderKey& k, int producto,
                               const QString& unidadMovimiento) {
    const QVariant order = orderOf(s, k);
    // Returns an empty hint when the header names no order, before any order line is looked up.
    if (order.isNull() || !order.isValid()) return {};
    const auto unit = purchasing::PurchaseOrders::purchaseUnit(s, k.empresa, order.toInt(), producto);
    if (!unit || *unit == unidadMovimiento.trimmed()) return {};
    return QStringLiteral("Convertir de ") + *unit + QStringLiteral(" a ") + unidadMovimiento.trimmed();
}

bool OrderLoading::orderExists(db::Session& s, const HeaderKey& k) {
    const QVariant order = orderOf(s, k);
    if (order.isNull() || !order.isValid()) return false;
    return purchasing::PurchaseOrders::exists(s, k.empresa, order.toInt());
}

OrderLoadResult OrderLoading::loadPending(db::Session& s, LineRules& rules, const HeaderKey& k,
                                          const LineOptions& options, PendingFrom pendingFrom) {
    // This check covers both a header without an order and an order number missing from the order
    // table.
    if (!orderExists(s, k)) throw LineRefused(kNoOrder);
    const int order = orderOf(s, k).toInt();
    const bool fromOrder = pendingFrom == PendingFrom::OrderReceived;
    const auto pending = purchasing::PurchaseOrders::pendingLines(s, k.empresa, order);
    // The receiving documents are only queried in ReceivingDocuments mode; OrderReceived subtracts
    // recibida from the order line instead.
    const auto held = fromOrder ? std::map<int, double>{} : heldByReceivingDocuments(s, k.empresa, order);
    OrderLoadResult result;
    for (const purchasing::PendingOrderLine& p : pending) {
        MovementLine line;
        line.producto = p.producto;
        const auto it = held.find(p.producto);
        // For example, a pending quantity of 10 with 4 held gives 6. With 10 or more held, the
        // line is skipped below.
        line.cantidad = p.cantidad - (fromOrder ? p.recibida : it == held.end() ? 0.0 : it->second);
        if (line.cantidad <= 0) continue;
        line.precioUnidad = p.precioUnidad;
        line.unidadMovimiento = line.unidadCompra = p.unidadCompra;
        line.descuento = p.descuento;
        if (!fromOrder) line.centroCostos = p.centroCostos;
        line.cantidadRecibida = line.cantidad;
        // A refusal from the rules or from the database drops only that line, and the loop goes on
        // with the rest.
        try {
            rules.post(k, line, true, options);
            ++result.loaded;
        } catch (const LineRefused& e) {
            result.refused << QStringLiteral("Producto %1: %2").arg(line.producto).arg(e.message());
        } catch (const db::DbError& e) {
            result.refused << QStringLiteral("Producto %1: %2").arg(line.producto).arg(e.userLine());
        }
    }
    // STATUS becomes "L" even when every line was refused or none was pending, so loadsPending
    // will not load again.
    s.execute(
        QStringLiteral(
            "UPDATE MOVIMIENTO SET STATUS = 'L' WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
        {k.empresa, k.documento, k.consecutivo});
    return result;
}

} // namespace movements
