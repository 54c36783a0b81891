/*
 * Recomputes the moving-average unit cost of every nonzero movement line of a company in a date
 * range and writes back each COSTO that changes, all inside one transaction. It first reads each
 * item's opening quantity and value as of the day before the range. It then reads the range's
 * lines ordered by item, date, document, consecutivo and line, so each item's lines form one run
 * in time order. Along that run, receipts fold their net value into the running value and yield a
 * new rounded average, while issues take the current average. A progress callback can cancel,
 * which returns before commit.
 */
#include "reports/AverageCost.h"

#include "movements/StockBalances.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <QDateTime>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace reports {

namespace {

// The key columns stay QVariant so they bind back unchanged into the UPDATE's WHERE clause.
struct Line {
    QVariant empresa, documento, consecutivo, linea;
    int producto = 0;
    double cantidad = 0;
    double net = 0; // SUBTOTAL - VALORDESCUENTO
    double costo = 0;
};

} // namespace

AverageCost::Result AverageCost::recompute(db::Session& s, const QString& empresa, const QDate& desde,
                                           const QDate& hasta, const Progress& progress) {
    Result result;
    // Every update below is kept only if the loop finishes and commit runs.
    db::Transaction t(s);

    // Each item's quantity and value at cost before the period, in one grouped read.
    std::map<int, std::pair<double, double>> openings;
    {
        db::Statement st(s, movements::StockBalances::balancesAtSql());
        st.bind(QStringLiteral("EMPRESA"), empresa);
        // Balances are cut at the day before desde, so a movement dated desde counts once, in the
        // period and not in the opening.
        st.bind(QStringLiteral("CORTE"), desde.addDays(-1));
        // Product bounds from 0 to the largest int take every item.
        st.bind(QStringLiteral("PRODUCTOI"), 0);
        st.bind(QStringLiteral("PRODUCTOF"), 2147483647);
        st.execute();
        while (st.next())
            openings[st.value(0).toInt()] = {st.value(1).toDouble(), st.value(2).toDouble()};
    }

    std::vector<Line> lines;
    {
        db::Statement st(
            s,
            QStringLiteral(
                "SELECT D.EMPRESA, D.DOCUMENTO, D.CONSECUTIVO, D.LINEA, D.PRODUCTO, D.CANTIDAD, D.SUBTOTAL, "
                "D.VALORDESCUENTO, D.COSTO FROM MOVIMIENTODETALLE D JOIN MOVIMIENTO M ON M.EMPRESA = "
                "D.EMPRESA "
                "AND M.DOCUMENTO = D.DOCUMENTO AND M.CONSECUTIVO = D.CONSECUTIVO "
                "WHERE D.EMPRESA = ? AND M.FECHA >= ? AND M.FECHA < ? AND D.CANTIDAD <> 0 "
                "ORDER BY D.PRODUCTO, M.FECHA, D.DOCUMENTO, D.CONSECUTIVO, D.LINEA"));
        // The upper bound is midnight of the day after hasta, compared with <, so the whole of
        // hasta is included.
        st.bind({empresa, QDateTime(desde, QTime(0, 0)), QDateTime(hasta.addDays(1), QTime(0, 0))});
        st.execute();
        while (st.next()) {
            const db::Row& r = st.row();
            lines.push_back({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4).toInt(), r.at(5).toDouble(),
                             r.at(6).toDouble() - r.at(7).toDouble(), r.at(8).toDouble()});
        }
    }
    result.lines = int(lines.size());

    db::Statement write(s, QStringLiteral("UPDATE MOVIMIENTODETALLE SET COSTO = ? WHERE EMPRESA = ? "
                                          "AND DOCUMENTO = ? AND CONSECUTIVO = ? AND LINEA = ?"));
    // current -1 forces the reset on the first line; q and v run per item, and average stays empty
    // until a positive quantity exists.
    int current = -1;
    double q = 0, v = 0;
    std::optional<double> average;
    for (const Line& l : lines) {
        if (l.producto != current) {
            current = l.producto;
            const auto it = openings.find(current);
            q = it == openings.end() ? 0 : it->second.first;
            v = it == openings.end() ? 0 : it->second.second;
            average.reset();
            // Example: opening q 10 and v 50 give an average of 5.
            if (q > 0) average = v / q;
        }
        double cost = l.costo;
        if (l.cantidad > 0) {
            // A receipt revalues the stock at the current average before adding its net: q 10 at
            // average 5 plus a receipt of 10 for net 70 gives v 120, q 20, average 6.
            v = (average ? q * *average : v) + l.net;
            q += l.cantidad;
            // If the quantity is still not positive, the previous average, or none, stays.
            if (q > 0) average = numbers::roundHalfEven(v / q);
            if (average) cost = *average;
        } else {
            // An issue before any average keeps the cost it has.
            if (average) cost = *average;
            // Issues lower q but leave v; the next receipt rebuilds v as q times the average when
            // one exists.
            q += l.cantidad;
        }
        // Called for every line, changed or not; a false return cancels and the transaction is not
        // committed.
        if (progress && !progress(l.documento.toString(), l.producto, average.value_or(0))) {
            result.cancelled = true;
            return result; // the guard rolls back
        }
        // Lines whose cost already matches are skipped, so rewritten counts only the lines
        // actually updated.
        if (cost == l.costo) continue;
        write.bind({cost, l.empresa, l.documento, l.consecutivo, l.linea});
        write.execute();
        ++result.rewritten;
    }
    t.commit();
    return result;
}

} // namespace reports
