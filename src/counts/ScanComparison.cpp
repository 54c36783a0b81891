/*
 * Builds the scan-difference rows of one company by merging two sequences: the scan totals since
 * the preparation date, kept in a map ordered by item, and the company's book balances from
 * companyBalances. A cursor into the map moves forward as balances are visited, so a scanned item
 * with a number below the current balance's item is emitted before it as a surplus with a balance
 * of 0. Every row passes through add(), which drops those whose rounded difference is 0.
 */
#include "counts/ScanComparison.h"

#include "counts/CardBalances.h"
#include "counts/CountCards.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <QDateTime>
#include <map>
#include <optional>

namespace counts {

QDate ScanComparison::scansSince(const QString& empresa) {
    return CountCards(s_).preparationDate(empresa);
}

std::vector<ComparisonRow> ScanComparison::rows(const QString& empresa) {
    const QDate since = scansSince(empresa);
    // The scan totals of this company alone, read through its index, instead of the scans of every
    // company the view SALDOSINVENTARIOS counts.
    struct Scanned {
        double units = 0;
        QString nombre, referencia, unidad;
        double valorUnidad = 0, valorPromedio = 0;
    };
    std::map<int, Scanned> scanned;
    {
        db::Statement st(s_, QStringLiteral("SELECT T.PRODUCTO, T.N, P.NOMBRE, P.REFERENCIA, P.UNIDAD, "
                                            "P.VALORUNIDAD, P.VALORPROMEDIO FROM ("
                                            "SELECT PRODUCTO, COUNT(*) N FROM TOMAINVENTARIO "
                                            "WHERE EMPRESA = ? AND FECHA >= ? GROUP BY PRODUCTO) T "
                                            "JOIN PRODUCTOS P ON P.PRODUCTO = T.PRODUCTO"));
        st.bind({empresa,
                 since.isValid() ? QDateTime(since, QTime(0, 0)) : QDateTime(QDate(1, 1, 1), QTime(0, 0))});
        st.execute();
        while (st.next()) {
            const db::Row& r = st.row();
            // GROUP BY gives one total per item, and the inner join drops scanned numbers
            // PRODUCTOS no longer holds.
            scanned[r.at(0).toInt()] = {r.at(1).toDouble(), r.at(2).toString(), r.at(3).toString(),
                                        r.at(4).toString(), r.at(5).toDouble(), r.at(6).toDouble()};
        }
    }
    std::vector<ComparisonRow> out;
    const auto add = [&](ComparisonRow row) {
        // Example: 7 units scanned against a balance of 10 gives -3 and a row; 10 against 10 gives
        // 0 and no row.
        row.diferencia = numbers::roundTo(row.inventario - row.saldo, 2);
        if (row.diferencia != 0) out.push_back(std::move(row));
    };
    auto next = scanned.begin();
    // Items scanned that have no line at all are surpluses too, with a balance of 0.
    const auto scannedBefore = [&](std::optional<int> producto) {
        // Emits every scanned item below `producto`, or all those left when it is nullopt; the
        // cursor never moves back, so no item is emitted twice.
        for (; next != scanned.end() && (!producto || next->first < *producto); ++next)
            add({QStringLiteral("I"), empresa, next->first, 0, next->second.units, 0, next->second.nombre,
                 next->second.referencia, next->second.unidad, next->second.valorUnidad,
                 next->second.valorPromedio});
    };
    for (const ItemBalance& b : companyBalances(s_, empresa)) {
        // Balances of items that PRODUCTOS no longer holds get no row.
        if (!b.itemExists) continue;
        scannedBefore(b.producto);
        // A balance that isZeroBalance accepts is taken as exactly 0.
        const double saldo = isZeroBalance(b.saldo) ? 0 : b.saldo;
        const auto it = scanned.find(b.producto);
        const bool wasScanned = it != scanned.end();
        add({wasScanned ? QStringLiteral("I") : QStringLiteral("X"), empresa, b.producto, saldo,
             wasScanned ? it->second.units : 0, 0, b.nombre, b.referencia, b.unidad, b.valorUnidad,
             b.valorPromedio});
        // Moving the cursor past the matched item keeps it from being emitted again as a surplus
        // without a balance.
        if (wasScanned) next = std::next(it);
    }
    // Scanned items after the last balance are the final surpluses.
    scannedBefore(std::nullopt);
    return out;
}

} // namespace counts
