/*
 * Closes monthly stock periods and audits the stored figures against the lines. close walks each
 * company month by month from the day after its last closed period, or from its first document.
 * For each month, in its own transaction, it inserts the period row and a snapshot equal to the
 * previous snapshot plus that month's lines by item and warehouse. verify recomputes snapshots,
 * entry buckets and line dates from the lines, collects the differences and, when asked, writes
 * the recomputed figures in one transaction.
 */
#include "movements/StockPeriods.h"

#include "movements/ValueAtCost.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDateTime>
#include <cmath>
#include <map>
#include <tuple>

namespace movements {

namespace {

// An end day is used as midnight of the next day with `<`, so every time within the end day is
// included.
QDateTime dayStart(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// Returns the same month's last day: any day of a 30-day month gives the 30th.
QDate monthEnd(const QDate& day) {
    return QDate(day.year(), day.month(), day.daysInMonth());
}

// The lines of a company's documents dated in [:DESDE, :HASTA), or before :HASTA when there is no
// earlier period: two texts, as an optional bound written into one would keep the engine from using
// it to seek the headers by date.
QString monthLinesSql(bool fromStart) {
    // A NULL warehouse is grouped as -1 and a NULL quantity as 0, so every line falls under a
    // non-null key. :DESDE appears only when fromStart is false, so callers bind it exactly then.
    // Headers with no date fail `M.FECHA < :HASTA` and are never read.
    return QStringLiteral("SELECT D.PRODUCTO, COALESCE(D.BODEGA, -1) BODEGA, COALESCE(D.CANTIDAD, 0) C, ") +
           valueAtCostSql(QStringLiteral("D")) +
           QStringLiteral(" V FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA "
                          "AND D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO "
                          "WHERE M.EMPRESA = :EMPRESA AND M.FECHA < :HASTA") +
           (fromStart ? QString() : QStringLiteral(" AND M.FECHA >= :DESDE")) +
           QStringLiteral(" PLAN JOIN (M INDEX (IX_MOV_FECHA), D INDEX (PK_MOVIMIENTODETALLE))");
}

// The absolute tolerance widens by a billionth of the recomputed figure: with 1e-4 and a
// recomputed 1,000,000, a stored figure differs only beyond 0.0011.
bool differs(double stored, double recomputed, double tolerance) {
    return std::fabs(stored - recomputed) > tolerance + 1e-9 * std::fabs(recomputed);
}

QString number(double v) {
    return QString::number(v, 'g', 15);
}

// With no company given, the union takes every company named in EMPRESAS, in the closed periods or
// in the entry buckets, once each and in order. A company missing from EMPRESAS is therefore still
// closed and checked.
std::vector<QString> companies(db::Session& s, const QString& empresa) {
    std::vector<QString> out;
    if (!empresa.isEmpty()) {
        out.push_back(empresa);
        return out;
    }
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT EMPRESA FROM EMPRESAS UNION SELECT EMPRESA FROM PERIODOSSALDOS "
                              "UNION SELECT EMPRESA FROM ENTRADASPRODUCTO ORDER BY 1")))
        out.push_back(r.at(0).toString());
    return out;
}

// Both amounts start at 0, so a key found on only one side is compared against zero.
struct Amounts {
    double quantity = 0;
    double value = 0;
};
using SnapshotKey = std::pair<int, int>; // item, warehouse
using Snapshot = std::map<SnapshotKey, Amounts>;

// Adds the lines with header dates after `after`, through the whole of `upTo`. Because `into`
// accumulates, it carries running totals from one period to the next. An invalid `after` drops the
// DESDE bound. Pairs that net to zero stay in the map and compare equal to a missing stored row.
void addLines(db::Session& s, Snapshot& into, const QString& empresa, const QDate& after, const QDate& upTo) {
    db::Statement st(s, QStringLiteral("SELECT PRODUCTO, BODEGA, SUM(C), SUM(V) FROM (") +
                            monthLinesSql(!after.isValid()) + QStringLiteral(") GROUP BY PRODUCTO, BODEGA"));
    st.bind(QStringLiteral("EMPRESA"), empresa);
    if (after.isValid()) st.bind(QStringLiteral("DESDE"), dayStart(after.addDays(1)));
    st.bind(QStringLiteral("HASTA"), dayStart(upTo.addDays(1)));
    st.execute();
    while (st.next()) {
        Amounts& a = into[{st.value(0).toInt(), st.value(1).toInt()}];
        a.quantity += st.value(2).toDouble();
        a.value += st.value(3).toDouble();
    }
}

} // namespace

StockPeriods::StockPeriods(db::Session& session) : s_(session) {}

std::vector<ClosedPeriod> StockPeriods::close(const QDate& hasta, const QString& empresa) {
    std::vector<ClosedPeriod> closed;
    // The snapshot is the ANTERIOR rows plus the month's lines. HAVING leaves out pairs whose
    // quantity and value both net to within a billionth of zero, so items at zero drop from later
    // snapshots.
    const auto insertSnapshot = [](bool fromStart) {
        return QStringLiteral("INSERT INTO SALDOSPERIODO (EMPRESA, FECHA, PRODUCTO, BODEGA, CANTIDAD, VALOR) "
                              "SELECT CAST(:EMPRESA AS CHAR(5)), CAST(:CIERRE AS DATE), PRODUCTO, BODEGA, "
                              "SUM(C), SUM(V) "
                              "FROM (SELECT PRODUCTO, BODEGA, CANTIDAD C, VALOR V FROM SALDOSPERIODO "
                              "WHERE EMPRESA = :EMPRESA AND FECHA = :ANTERIOR UNION ALL ") +
               monthLinesSql(fromStart) +
               QStringLiteral(") GROUP BY PRODUCTO, BODEGA "
                              "HAVING ABS(SUM(C)) > 0.000000001 OR ABS(SUM(V)) > 0.000000001");
    };
    for (const QString& e : companies(s_, empresa)) {
        QDate last = s_.scalar(QStringLiteral("SELECT MAX(FECHA) FROM PERIODOSSALDOS WHERE EMPRESA = ?"), {e})
                         .toDate();
        // A company with neither a closed period nor a document is skipped, as MIN over no rows is
        // NULL.
        QDate start;
        if (last.isValid()) {
            start = last.addDays(1);
        } else {
            const QVariant first =
                s_.scalar(QStringLiteral("SELECT MIN(FECHA) FROM MOVIMIENTO WHERE EMPRESA = ?"), {e});
            if (first.isNull()) continue;
            start = first.toDateTime().date();
        }
        // Each end is taken from the day after the previous end, and the loop stops at the first
        // end after `hasta`. A month still running on `hasta` therefore waits, and closing again
        // with the same `hasta` starts past it and closes nothing.
        for (QDate end = monthEnd(start); end <= hasta; end = monthEnd(end.addDays(1))) {
            // The period row and its snapshot commit together, so months committed before a
            // failure stay closed.
            db::Transaction t(s_);
            s_.execute(
                QStringLiteral(
                    "INSERT INTO PERIODOSSALDOS (EMPRESA, FECHA, CERRADO) VALUES (?, ?, CURRENT_TIMESTAMP)"),
                {e, end});
            // For a first close, the text reads every line before HASTA and ANTERIOR is NULL,
            // which matches no snapshot row.
            db::Statement st(s_, insertSnapshot(!last.isValid()));
            st.bind(QStringLiteral("EMPRESA"), e);
            st.bind(QStringLiteral("CIERRE"), end);
            st.bind(QStringLiteral("ANTERIOR"), last.isValid() ? QVariant(last) : QVariant());
            if (last.isValid()) st.bind(QStringLiteral("DESDE"), dayStart(last.addDays(1)));
            st.bind(QStringLiteral("HASTA"), dayStart(end.addDays(1)));
            const int rows = st.execute();
            t.commit();
            closed.push_back({e, end, rows});
            last = end;
        }
    }
    return closed;
}

namespace {

// The header's date on each line. Mended first: the snapshots below are recomputed from the headers,
// and the line's own triggers put the header's date back and move its amounts with it.
void checkLineDates(db::Session& s, const QString& empresa, std::vector<StoredDifference>* out, bool write) {
    // IS DISTINCT FROM also catches a NULL line date under a dated header, or the reverse. With no
    // company given, one query covers them all.
    QString sql = QStringLiteral(
        "SELECT D.EMPRESA, D.DOCUMENTO, D.CONSECUTIVO, D.LINEA, D.PRODUCTO, D.BODEGA, D.FECHAMOVIMIENTO, "
        "M.FECHA FROM MOVIMIENTODETALLE D JOIN MOVIMIENTO M ON M.EMPRESA = D.EMPRESA "
        "AND M.DOCUMENTO = D.DOCUMENTO AND M.CONSECUTIVO = D.CONSECUTIVO "
        "WHERE D.FECHAMOVIMIENTO IS DISTINCT FROM M.FECHA");
    db::Params params;
    if (!empresa.isEmpty()) {
        sql += QStringLiteral(" AND D.EMPRESA = ?");
        params.add(empresa);
    }
    const auto text = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("NULL") : v.toDateTime().toString(Qt::ISODate);
    };
    // Each mismatch reports its document, number and line in the fecha field, with both dates as
    // ISO text or NULL.
    for (const db::Row& r : s.all(sql, params)) {
        if (out)
            out->push_back({QStringLiteral("MOVIMIENTODETALLE.FECHAMOVIMIENTO"), r.at(0).toString(),
                            r.at(4).toInt(), r.at(5).toString(),
                            QStringLiteral("%1 %2 línea %3")
                                .arg(r.at(1).toString(), r.at(2).toString(), r.at(3).toString()),
                            text(r.at(6)), text(r.at(7))});
        if (write)
            s.execute(QStringLiteral("UPDATE MOVIMIENTODETALLE SET FECHAMOVIMIENTO = NULL WHERE EMPRESA = ? "
                                     "AND DOCUMENTO = ? AND CONSECUTIVO = ? AND LINEA = ?"),
                      {r.at(0), r.at(1), r.at(2), r.at(3)});
    }
}

// Each period's snapshot is the one before it plus its month's lines.
void checkSnapshots(db::Session& s, const QString& e, std::vector<StoredDifference>* out, bool write) {
    // `running` is built from the lines alone, never from stored snapshots, so one wrong period
    // does not spread into the comparison of the next. Periods are taken in date order.
    Snapshot running;
    QDate previous;
    std::vector<QDate> periods;
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT FECHA FROM PERIODOSSALDOS WHERE EMPRESA = ? ORDER BY FECHA"), {e}))
        periods.push_back(r.at(0).toDate());
    for (const QDate& end : periods) {
        addLines(s, running, e, previous, end);
        previous = end;
        std::map<SnapshotKey, std::pair<Amounts, Amounts>> both; // stored, recomputed
        for (const db::Row& r :
             s.all(QStringLiteral("SELECT PRODUCTO, BODEGA, CANTIDAD, VALOR FROM SALDOSPERIODO "
                                  "WHERE EMPRESA = ? AND FECHA = ?"),
                   {e, end}))
            both[{r.at(0).toInt(), r.at(1).toInt()}].first = {r.at(2).toDouble(), r.at(3).toDouble()};
        for (const auto& [k, a] : running)
            both[k].second = a;
        for (const auto& [k, pair] : both) {
            const auto& [was, is] = pair;
            const bool q = differs(was.quantity, is.quantity, 1e-6);
            const bool v = differs(was.value, is.value, 1e-4);
            const QString bodega = QString::number(k.second);
            const QString fecha = end.toString(Qt::ISODate);
            if (out && q)
                out->push_back({QStringLiteral("SALDOSPERIODO.CANTIDAD"), e, k.first, bodega, fecha,
                                number(was.quantity), number(is.quantity)});
            if (out && v)
                out->push_back({QStringLiteral("SALDOSPERIODO.VALOR"), e, k.first, bodega, fecha,
                                number(was.value), number(is.value)});
            // Overwrites or adds the stored row; a row whose recomputed figures are zero is
            // rewritten with zeros, not deleted.
            if (write && (q || v))
                s.execute(
                    QStringLiteral("UPDATE OR INSERT INTO SALDOSPERIODO (EMPRESA, FECHA, PRODUCTO, BODEGA, "
                                   "CANTIDAD, VALOR) VALUES (?, ?, ?, ?, ?, ?) "
                                   "MATCHING (EMPRESA, FECHA, PRODUCTO, BODEGA)"),
                    {e, end, k.first, k.second, is.quantity, is.value});
        }
    }
}

// The year, month and date buckets of the entry lines.
void checkEntryTotals(db::Session& s, const QString& e, std::vector<StoredDifference>* out, bool write) {
    using BucketKey = std::tuple<int, QString, QDateTime>;
    std::map<BucketKey, std::pair<Amounts, Amounts>> buckets;
    for (const db::Row& r : s.all(QStringLiteral("SELECT PRODUCTO, PERIODO, FECHA, CANTIDAD, VALOR FROM "
                                                 "ENTRADASPRODUCTO WHERE EMPRESA = ?"),
                                  {e}))
        buckets[{r.at(0).toInt(), r.at(1).toString(), r.at(2).toDateTime()}].first = {r.at(3).toDouble(),
                                                                                      r.at(4).toDouble()};
    // Every entry line with a dated header is counted once under each of 'A', 'M' and 'F', dated
    // by ENTRADASPRODUCTO_DESDE. The value here is SUBTOTAL with nulls as 0, not the value at
    // cost.
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT D.PRODUCTO, P.PERIODO, ENTRADASPRODUCTO_DESDE(P.PERIODO, M.FECHA), "
                              "SUM(D.CANTIDAD), SUM(COALESCE(D.SUBTOTAL, 0)) "
                              "FROM MOVIMIENTODETALLE D JOIN MOVIMIENTO M ON M.EMPRESA = D.EMPRESA "
                              "AND M.DOCUMENTO = D.DOCUMENTO AND M.CONSECUTIVO = D.CONSECUTIVO "
                              "CROSS JOIN (SELECT 'A' PERIODO FROM RDB$DATABASE UNION ALL SELECT 'M' FROM "
                              "RDB$DATABASE UNION ALL SELECT 'F' FROM RDB$DATABASE) P "
                              "WHERE D.EMPRESA = ? AND D.CANTIDAD > 0 AND M.FECHA IS NOT NULL "
                              "GROUP BY 1, 2, 3"),
               {e}))
        buckets[{r.at(0).toInt(), r.at(1).toString(), r.at(2).toDateTime()}].second = {r.at(3).toDouble(),
                                                                                       r.at(4).toDouble()};
    for (const auto& [k, pair] : buckets) {
        const auto& [was, is] = pair;
        const auto& [producto, periodo, fecha] = k;
        const bool q = differs(was.quantity, is.quantity, 1e-6);
        const bool v = differs(was.value, is.value, 1e-4);
        const QString when = fecha.toString(Qt::ISODate);
        if (out && q)
            out->push_back({QStringLiteral("ENTRADASPRODUCTO.CANTIDAD ") + periodo, e, producto, QString(),
                            when, number(was.quantity), number(is.quantity)});
        if (out && v)
            out->push_back({QStringLiteral("ENTRADASPRODUCTO.VALOR ") + periodo, e, producto, QString(), when,
                            number(was.value), number(is.value)});
        if (!write || !(q || v)) continue;
        // A bucket with no entry quantity left is deleted rather than kept at zero.
        if (is.quantity > 1e-9)
            s.execute(
                QStringLiteral("UPDATE OR INSERT INTO ENTRADASPRODUCTO (EMPRESA, PRODUCTO, PERIODO, FECHA, "
                               "CANTIDAD, VALOR) VALUES (?, ?, ?, ?, ?, ?) "
                               "MATCHING (EMPRESA, PRODUCTO, PERIODO, FECHA)"),
                {e, producto, periodo, fecha, is.quantity, is.value});
        else
            s.execute(QStringLiteral("DELETE FROM ENTRADASPRODUCTO WHERE EMPRESA = ? AND PRODUCTO = ? "
                                     "AND PERIODO = ? AND FECHA = ?"),
                      {e, producto, periodo, fecha});
    }
}

} // namespace

// Both passes share one transaction. The first pass only reads into `out`, and the method returns
// without committing when not correcting or when nothing differs.
std::vector<StoredDifference> StockPeriods::verify(const QString& empresa, bool correct) {
    std::vector<StoredDifference> out;
    db::Transaction t(s_);
    const std::vector<QString> all = companies(s_, empresa);
    checkLineDates(s_, empresa, &out, false);
    for (const QString& e : all) {
        checkSnapshots(s_, e, &out, false);
        checkEntryTotals(s_, e, &out, false);
    }
    if (!correct || out.empty()) return out;
    // Mending the line dates moves snapshot amounts through the triggers, so the figures are compared
    // again after it and what still differs is written.
    checkLineDates(s_, empresa, nullptr, true);
    // The writing pass reports nothing, so `out` keeps the first pass's differences, including
    // those the mended dates have since removed.
    for (const QString& e : all) {
        checkSnapshots(s_, e, nullptr, true);
        checkEntryTotals(s_, e, nullptr, true);
    }
    t.commit();
    return out;
}

} // namespace movements
