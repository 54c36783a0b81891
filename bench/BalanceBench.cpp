/*
 * Times three stock reads, each beside a hand-written query over the same lines: a year of kardex
 * for the item with the most movement lines, every item's balance at random cut-off dates through
 * the balances report's data pass, and one item's balance in one warehouse through StockBalances.
 * It first counts lines and items, finds the busiest company–item pair and that company's last
 * movement date, and measures every window back from that date. Each pair of timings uses the same
 * parameters, so the report path and the raw query can be compared side by side.
 */
#include "bench/BalanceBench.h"

#include "movements/StockBalances.h"
#include "movements/ValueAtCost.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/report/DataPass.h"
#include "reports/BalanceReports.h"
#include "reports/KardexReports.h"

#include <QDateTime>
#include <memory>
#include <random>
#include <stdexcept>

namespace bench {

// `repeat` sets the number of timed runs for each measurement, and one cut-off date and one
// warehouse input are generated per run.
BalanceBenchResult benchBalances(db::Session& s, int repeat) {
    BalanceBenchResult r;
    r.lines = s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE")).toLongLong();
    // Because there is at least one line, the grouped query below always returns a row, so its
    // result can be read without a check.
    if (r.lines == 0) throw std::invalid_argument("the database has no line to measure");
    r.items = s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")).toInt();
    // Groups the lines by company and item and keeps the largest group; column 3 is that group's
    // line count.
    const auto busiest =
        s.first(QStringLiteral("SELECT FIRST 1 EMPRESA, PRODUCTO, COUNT(*) FROM MOVIMIENTODETALLE "
                               "GROUP BY EMPRESA, PRODUCTO ORDER BY 3 DESC"));
    // The busiest item's company scopes every later query.
    const QString empresa = busiest->at(0).toString();
    r.busiestItem = busiest->at(1).toInt();
    r.busiestLines = busiest->at(2).toLongLong();
    // The company's latest movement date with the time dropped; every window is measured back from
    // it.
    r.lastDay = s.scalar(QStringLiteral("SELECT MAX(FECHA) FROM MOVIMIENTO WHERE EMPRESA = ?"), {empresa})
                    .toDateTime()
                    .date();
    r.periods =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM PERIODOSSALDOS WHERE EMPRESA = ?"), {empresa}).toInt();
    // Going back a year and then forward one day gives a window of exactly one year that includes
    // both ends, so the day one year before lastDay falls outside it.
    const QDate yearAgo = r.lastDay.addYears(-1).addDays(1);
    // The definitions are built once, before any timing, so their construction is not counted in
    // the runs.
    const auto kardexDef = std::make_shared<report::ReportDefinition>(reports::kardexReport());
    const auto balancesDef = std::make_shared<report::ReportDefinition>(reports::balancesReport());
    // Runs one data pass with the given parameters; only its time matters, and its output is not
    // kept.
    const auto pass = [&](const std::shared_ptr<report::ReportDefinition>& def, const QVariantMap& params) {
        report::DataPass::Options options;
        options.parameters = params;
        report::DataPass::run(def, s, options);
    };

    // The kardex: the data pass, against reading the same lines and the opening by summing the lines.
    const QVariantMap kardexParams = {{QStringLiteral("EMPRESA"), empresa},
                                      {QStringLiteral("FECHAI"), yearAgo},
                                      {QStringLiteral("FECHAF"), r.lastDay},
                                      {QStringLiteral("PRODUCTOI"), r.busiestItem},
                                      {QStringLiteral("PRODUCTOF"), r.busiestItem}};
    // PRODUCTOI and PRODUCTOF are both the busiest item, so the report's item range covers that
    // one item.
    r.kardex = measure(std::size_t(repeat), [&](std::size_t) { pass(kardexDef, kardexParams); });
    // The raw counterpart reads the same item's lines inside the window from
    // MOVIMIENTOGENERALBODEGA and skips zero quantities.
    db::Statement rawLines(
        s, QStringLiteral("SELECT FECHA, DOCUMENTO, CONSECUTIVO, LINEA, CANTIDAD, SUBTOTAL, BODEGA "
                          "FROM MOVIMIENTOGENERALBODEGA WHERE EMPRESA = ? AND PRODUCTO = ? "
                          "AND FECHA >= ? AND FECHA < ? AND CANTIDAD <> 0 "
                          "ORDER BY FECHA, DOCUMENTO, CONSECUTIVO"));
    // The raw opening balance sums quantity and value at cost over every line dated before the
    // window; valueAtCostSql supplies the cost expression for alias D.
    db::Statement rawOpening(s, QStringLiteral("SELECT SUM(D.CANTIDAD), SUM(") +
                                    movements::valueAtCostSql(QStringLiteral("D")) +
                                    QStringLiteral(") FROM MOVIMIENTODETALLE D JOIN MOVIMIENTO M ON "
                                                   "M.EMPRESA = D.EMPRESA AND M.DOCUMENTO = D.DOCUMENTO AND "
                                                   "M.CONSECUTIVO = D.CONSECUTIVO WHERE D.EMPRESA = ? AND "
                                                   "D.PRODUCTO = ? AND M.FECHA < ?"));
    // Both bounds are midnights, and `to` is the day after lastDay, so the `FECHA < ?` bound keeps
    // all of lastDay.
    const QDateTime from(yearAgo, QTime(0, 0));
    const QDateTime to(r.lastDay.addDays(1), QTime(0, 0));
    // Each run rebinds and executes both statements; the opening query only takes the window
    // start.
    r.kardexRaw = measure(std::size_t(repeat), [&](std::size_t) {
        for (db::Statement* st : {&rawOpening, &rawLines}) {
            if (st == &rawLines)
                st->bind({empresa, r.busiestItem, from, to});
            else
                st->bind({empresa, r.busiestItem, from});
            st->execute();
            // Every row is fetched and dropped, so the timing includes the fetch as well as the
            // execution.
            while (st->next()) {
            }
        }
    });

    // Every item at cut-off dates spread over the history.
    std::mt19937 rng(11);
    // The fixed seed gives the same cut-off dates on every run, each 0 to 699 days before lastDay.
    std::vector<QDate> cutOffs;
    for (int i = 0; i < repeat; ++i)
        cutOffs.push_back(r.lastDay.addDays(-int(rng() % 700)));
    // The run index selects that run's cut-off date, which is passed as an ISO date string.
    r.balances = measure(cutOffs.size(), [&](std::size_t i) {
        pass(balancesDef, {{QStringLiteral("EMPRESA"), empresa},
                           {QStringLiteral("FECHACORTE"), cutOffs[i].toString(Qt::ISODate)}});
    });
    // The raw balance of every item sums quantity and value at cost per product over the lines
    // dated before the bound.
    db::Statement rawBalances(s, QStringLiteral("SELECT D.PRODUCTO, SUM(D.CANTIDAD), SUM(") +
                                     movements::valueAtCostSql(QStringLiteral("D")) +
                                     QStringLiteral(") FROM MOVIMIENTODETALLE D JOIN MOVIMIENTO M ON "
                                                    "M.EMPRESA = D.EMPRESA AND M.DOCUMENTO = D.DOCUMENTO AND "
                                                    "M.CONSECUTIVO = D.CONSECUTIVO WHERE D.EMPRESA = ? AND "
                                                    "M.FECHA < ? GROUP BY D.PRODUCTO"));
    // Each bound is midnight of the day after its cut-off date, so lines on the cut-off day itself
    // are summed.
    std::vector<db::Params> rawInputs;
    for (const QDate& d : cutOffs)
        rawInputs.push_back({empresa, QDateTime(d.addDays(1), QTime(0, 0))});
    // This overload of measure takes one statement and one parameter set per run.
    r.balancesRaw = measure(rawBalances, rawInputs);

    // The warehouse balance of a line post, on the busiest item's warehouses.
    std::vector<int> warehouses;
    // The warehouses where the busiest item has lines; there is at least one, since that item has
    // lines.
    for (const db::Row& w :
         s.all(QStringLiteral("SELECT DISTINCT BODEGA FROM MOVIMIENTODETALLE WHERE PRODUCTO = ? "
                              "AND EMPRESA = ?"),
               {r.busiestItem, empresa}))
        warehouses.push_back(w.at(0).toInt());
    movements::StockBalances balances(s);
    std::vector<db::Params> warehouseInputs;
    // Cycles through the warehouses by run index: with 3 warehouses and repeat 5, the runs use
    // warehouses 0, 1, 2, 0, 1.
    for (int i = 0; i < repeat; ++i)
        warehouseInputs.push_back({empresa, r.busiestItem, warehouses[size_t(i) % warehouses.size()]});
    r.warehouse = measure(warehouseInputs.size(), [&](std::size_t i) {
        // The warehouse is read back from the third positional parameter, so both timings visit
        // the same warehouse sequence.
        balances.warehouseNow(empresa, r.busiestItem, warehouseInputs[i].positional()[2].toInt());
    });
    // The raw counterpart reads the stored SALDOSBODEGA row directly.
    db::Statement rawWarehouse(
        s,
        QStringLiteral("SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA = ? AND PRODUCTO = ? AND BODEGA = ?"));
    r.warehouseRaw = measure(rawWarehouse, warehouseInputs);
    return r;
}

} // namespace bench
