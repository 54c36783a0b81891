/*
 * Prepares and inserts a new MOVIMIENTO header. defaults fills a NewHeader with a warehouse and
 * the first third party by NIT and its address. create then inserts that header under the number
 * db::insertWithNextKey hands it, found from the company's and document's highest CONSECUTIVO.
 */
#include "movements/DocumentHeaders.h"

#include "platform/db/NextKey.h"

namespace movements {

NewHeader DocumentHeaders::defaults(db::Session& session, const QString& empresa, const QString& documento,
                                    std::optional<int> shownWarehouse) {
    NewHeader h{.empresa = empresa, .documento = documento};
    // Without a shown warehouse, the lowest BODEGA is used; with no warehouses at all, the NULL
    // minimum reads as 0.
    h.bodega = shownWarehouse ? *shownWarehouse
                              : session.scalar(QStringLiteral("SELECT MIN(BODEGA) FROM BODEGAS")).toInt();
    // With no third parties, cliente and despachara keep NewHeader's own values.
    if (const auto third =
            session.first(QStringLiteral("SELECT FIRST 1 NIT, DIRECCION FROM PROVEEDORES ORDER BY NIT"))) {
        h.cliente = third->at(0).toDouble();
        h.despachara = third->at(1).toString();
    }
    return h;
}

int DocumentHeaders::create(db::Session& session, const NewHeader& h) {
    return db::insertWithNextKey(
        session,
        QStringLiteral("SELECT MAX(CONSECUTIVO) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ?"),
        {h.empresa, h.documento}, [&](int number) {
            // The same number is stored as both CONSECUTIVO and FACTURA. A new header starts with
            // STATUS 'G', zero totals, TASA 1, and NULL for an empty dispatch address.
            session.execute(
                QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                               "CLIENTE, FACTURA, DESPACHARA, STATUS, SUBTOTAL, DESCUENTO, IVA, NETO, TASA) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'G', 0, 0, 0, 0, 1)"),
                {h.empresa, h.documento, number, h.bodega, h.fecha, h.cliente, number,
                 h.despachara.isEmpty() ? QVariant() : QVariant(h.despachara)});
        });
}

} // namespace movements
