/*
 * Records scanned units for a company as TOMAINVENTARIO rows. scan() resolves a code to an item
 * and records one unit; record() takes an item number and a unit count. Both end in write(), which
 * checks the company and the item and then inserts one row per unit inside one transaction, so a
 * failing insert leaves no unit of that call.
 */
#include "counts/InventoryScans.h"

#include "counts/CountCards.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"

#include <QDateTime>

namespace counts {

ScannedItem InventoryScans::scan(const QString& empresa, const QString& code) {
    const QString text = code.trimmed();
    if (text.isEmpty()) throw db::Refusal(kNoItem);
    // The code is matched on its first 25 characters; when several items share a barcode, the
    // lowest item number wins.
    auto row = s_.first(QStringLiteral("SELECT FIRST 1 PRODUCTO FROM PRODUCTOS WHERE CODIGOBARRAS = ? "
                                       "ORDER BY PRODUCTO"),
                        {text.left(25)});
    if (!row) {
        bool ok = false;
        const int number = text.toInt(&ok);
        // Only when no barcode matches is the text tried as an item number.
        if (ok) row = s_.first(QStringLiteral("SELECT PRODUCTO FROM PRODUCTOS WHERE PRODUCTO = ?"), {number});
    }
    if (!row) throw db::Refusal(kNoItem);
    return write(empresa, row->at(0).toInt(), 1);
}

ScannedItem InventoryScans::record(const QString& empresa, const QString& producto, const QString& cuantos) {
    bool ok = false;
    const int number = producto.trimmed().toInt(&ok);
    if (!ok) throw db::Refusal(kNoItem);
    const int units = cuantos.trimmed().toInt(&ok);
    // Units must be a whole number from 1 to kMostUnits; "2.5" fails toInt and is refused.
    if (!ok || units < 1 || units > kMostUnits) throw db::Refusal(kBadHowMany.arg(kMostUnits));
    return write(empresa, number, units);
}

ScannedItem InventoryScans::write(const QString& empresa, int producto, int units) {
    requireCompany(s_, empresa);
    const auto item =
        s_.first(QStringLiteral("SELECT PRODUCTO, NOMBRE, CODIGOBARRAS FROM PRODUCTOS WHERE PRODUCTO = ?"),
                 {producto});
    if (!item) throw db::Refusal(kNoItem);
    db::Transaction tx(s_);
    db::Statement insert(s_, QStringLiteral("INSERT INTO TOMAINVENTARIO (EMPRESA, BODEGA, CODIGOBARRAS, "
                                            "PRODUCTO, FECHA) VALUES (?, 1, ?, ?, ?)"));
    // Every row of one call shares this time and warehouse 1.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < units; ++i) {
        insert.bind({empresa, item->at(2), producto, now});
        insert.execute();
    }
    tx.commit();
    return {producto, item->at(1).toString(), units};
}

} // namespace counts
