/*
 * Answers stock queries by adding an item's lines dated after the company's latest stored snapshot
 * to that snapshot, or by summing every line when the company has no closed period. Impl keeps the
 * session and one statement per query kind, prepared on first use and rebound on every later call.
 * scalar runs one statement, reads the first column of its first row and closes it for the next
 * call. balancesAtSql only builds text for callers to embed with their own markers, and plans
 * prepares every statement to report its engine plan.
 */
#include "movements/StockBalances.h"

#include "movements/ValueAtCost.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDateTime>
#include <array>

namespace movements {

namespace {

// Each enumerator indexes both kSql and Impl::prepared, so this order must match the order of the
// texts in kSql, and SqlCount must stay last because it sizes both arrays.
enum Sql {
    LastPeriod,
    LastPeriodBefore,
    WarehouseSince,
    WarehouseAll,
    CompanyBetween,
    CompanyUpTo,
    SqlCount
};

// The lines without a date on their header are in no snapshot: the current stock counts them, a
// stock at a date does not (as the views). Each branch is its own range of an index: written as an OR
// the engine would walk all of the item's lines. BODEGA + 0: the warehouse must not pick the item and
// warehouse index, which holds the whole history.
const std::array<QString, SqlCount> kSql = {
    QStringLiteral("SELECT MAX(FECHA) FROM PERIODOSSALDOS WHERE EMPRESA = ?"),
    QStringLiteral("SELECT MAX(FECHA) FROM PERIODOSSALDOS WHERE EMPRESA = ? AND FECHA < ?"),
    QStringLiteral("SELECT SUM(C) FROM ("
                   "SELECT CANTIDAD C FROM SALDOSPERIODO "
                   " WHERE EMPRESA = ? AND FECHA = ? AND PRODUCTO = ? AND BODEGA = ? "
                   "UNION ALL "
                   "SELECT CANTIDAD FROM MOVIMIENTODETALLE "
                   " WHERE PRODUCTO = ? AND EMPRESA = ? AND FECHAMOVIMIENTO >= ? AND BODEGA + 0 = ? "
                   "UNION ALL "
                   "SELECT CANTIDAD FROM MOVIMIENTODETALLE "
                   " WHERE PRODUCTO = ? AND EMPRESA = ? AND FECHAMOVIMIENTO IS NULL AND BODEGA + 0 = ?)"),
    QStringLiteral("SELECT SUM(CANTIDAD) FROM MOVIMIENTODETALLE "
                   " WHERE PRODUCTO = ? AND EMPRESA = ? AND BODEGA = ?"),
    QStringLiteral("SELECT SUM(C) FROM ("
                   "SELECT CANTIDAD C FROM SALDOSPERIODO "
                   " WHERE EMPRESA = ? AND FECHA = ? AND PRODUCTO = ? "
                   "UNION ALL "
                   "SELECT CANTIDAD FROM MOVIMIENTODETALLE "
                   " WHERE PRODUCTO = ? AND EMPRESA = ? AND FECHAMOVIMIENTO >= ? AND FECHAMOVIMIENTO <= ?)"),
    QStringLiteral("SELECT SUM(CANTIDAD) FROM MOVIMIENTODETALLE "
                   " WHERE PRODUCTO = ? AND EMPRESA = ? AND FECHAMOVIMIENTO <= ?"),
};

// A `>=` bound on this timestamp takes only lines after the snapshot day, whatever their time: the
// last day of a month gives midnight on the first of the next.
QDateTime dayAfter(const QDate& day) {
    return QDateTime(day.addDays(1), QTime(0, 0));
}

} // namespace

// Holds the session by reference, so the session must outlive the StockBalances that owns this.
struct StockBalances::Impl {
    db::Session& s;
    std::array<std::unique_ptr<db::Statement>, SqlCount> prepared;

    // The first request for a kind prepares its text and keeps the statement; plans() also goes
    // through here, so it prepares any kind not used yet.
    db::Statement& statement(Sql which) {
        auto& st = prepared[size_t(which)];
        if (!st) st = std::make_unique<db::Statement>(s, kSql[size_t(which)]);
        return *st;
    }

    QVariant scalar(Sql which, const db::Params& params) {
        db::Statement& st = statement(which);
        st.bind(params);
        st.execute();
        QVariant v;
        if (st.next()) v = st.row().at(0);
        st.close();
        return v;
    }
};

StockBalances::StockBalances(db::Session& session) : d_(new Impl{session, {}}) {}
StockBalances::~StockBalances() = default;

// With a snapshot, the eleven values follow the three branches in order: the snapshot row, the
// lines from the day after it, and the undated lines, which only the current stock counts.
double StockBalances::warehouseNow(const QString& empresa, int producto, int bodega) {
    const QDate last = d_->scalar(LastPeriod, {empresa}).toDate();
    if (!last.isValid()) return d_->scalar(WarehouseAll, {producto, empresa, bodega}).toDouble();
    return d_
        ->scalar(WarehouseSince, {empresa, last, producto, bodega, producto, empresa, dayAfter(last), bodega,
                                  producto, empresa, bodega})
        .toDouble();
}

// At 15:00 on a month's last day, that month's period is skipped because its snapshot holds the
// rest of the day; the previous month's snapshot is read and the lines from its next day through
// 15:00 are added. Undated lines never pass the `<=` comparison, so they are never counted.
double StockBalances::companyUpTo(const QString& empresa, int producto, const QVariant& fecha) {
    if (fecha.isNull() || !fecha.isValid()) return 0;
    const QDateTime when = fecha.toDateTime();
    if (!when.isValid()) return 0;
    // The last period whose every line is on or before `when`: one ending before its day.
    const QDate last = d_->scalar(LastPeriodBefore, {empresa, when.date()}).toDate();
    if (!last.isValid()) return d_->scalar(CompanyUpTo, {producto, empresa, when}).toDouble();
    return d_->scalar(CompanyBetween, {empresa, last, producto, producto, empresa, dayAfter(last), when})
        .toDouble();
}

// With no period on or before the cut day, MAX gives NULL: no snapshot row matches, and DATEADD of
// NULL falls to the COALESCE lower bound, so every line is read. `corte` is pasted inside `last`,
// which appears three times, and in the upper bound, so it must be valid text in each place.
QString StockBalances::balancesAtSql(const QString& corte) {
    const QString last = QStringLiteral("(SELECT MAX(FECHA) FROM PERIODOSSALDOS WHERE EMPRESA = :EMPRESA "
                                        "AND FECHA <= CAST(%1 AS DATE))")
                             .arg(corte);
    return QStringLiteral("SELECT B.PRODUCTO, SUM(B.C) CANTIDAD, SUM(B.V) VALOR FROM ("
                          "SELECT S.PRODUCTO, S.CANTIDAD C, S.VALOR V FROM SALDOSPERIODO S "
                          "WHERE S.EMPRESA = :EMPRESA AND S.FECHA = %1 "
                          "AND S.PRODUCTO >= :PRODUCTOI AND S.PRODUCTO <= :PRODUCTOF "
                          "UNION ALL "
                          "SELECT D.PRODUCTO, COALESCE(D.CANTIDAD, 0), %2 FROM MOVIMIENTO M "
                          "JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                          "AND D.CONSECUTIVO = M.CONSECUTIVO "
                          "WHERE M.EMPRESA = :EMPRESA "
                          "AND M.FECHA >= COALESCE(DATEADD(1 DAY TO %1), CAST('0001-01-01' AS DATE)) "
                          "AND M.FECHA < DATEADD(1 DAY TO CAST(%3 AS DATE)) "
                          "AND D.PRODUCTO >= :PRODUCTOI AND D.PRODUCTO <= :PRODUCTOF "
                          "PLAN JOIN (M INDEX (IX_MOV_FECHA), D INDEX (PK_MOVIMIENTODETALLE))) B "
                          "GROUP BY B.PRODUCTO")
        .arg(last, valueAtCostSql(QStringLiteral("D")), corte);
}

// One pair per query kind, in enum order, with each statement's text and plan.
std::vector<std::pair<QString, QString>> StockBalances::plans() {
    std::vector<std::pair<QString, QString>> out;
    for (int i = 0; i < SqlCount; ++i) {
        db::Statement& st = d_->statement(Sql(i));
        out.emplace_back(st.sql(), st.plan());
    }
    return out;
}

} // namespace movements
