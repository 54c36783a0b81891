#pragma once
// An item's stock read from the stored stock periods: the snapshot of the company's last closed
// period (SALDOSPERIODO) plus the item's lines dated after it, read by date through
// IX_MOVDET_PRODUCTO_EMP_FECHA. The cost stays flat however long the item's history; summing the
// lines through SALDOSBODEGA or MOVIMIENTOGENERAL1 gives the same figures.

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace db {
class Session;
class Statement;
} // namespace db

namespace movements {

class StockBalances {
  public:
    explicit StockBalances(db::Session& session);
    ~StockBalances();

    // The item's stock in one warehouse now, every line counted (SALDOSBODEGA.SALDO).
    double warehouseNow(const QString& empresa, int producto, int bodega);
    // The item's stock in the company over every warehouse, lines dated on or before `fecha` (a
    // timestamp; its time of day counts). NULL or not a date: 0.
    double companyUpTo(const QString& empresa, int producto, const QVariant& fecha);

    // Every item of a company in a range with its quantity and value at cost up to a day (lines dated
    // on or before it), as SQL over the snapshots: a derived table (PRODUCTO, CANTIDAD, VALOR) with the
    // markers :EMPRESA, :PRODUCTOI and :PRODUCTOF and the day `corte` (an SQL expression of a date:
    // a marker, or a column read from elsewhere), one row per item that moved up to that day.
    // The lines after the snapshot are read through the headers by date (a fixed plan: left to itself
    // the engine walks every line of the items by the item index), so the read grows with the items
    // and one month of lines, not with the history.
    static QString balancesAtSql(const QString& corte = QStringLiteral(":CORTE"));

    // Each statement with the engine's plan, for the plan checks.
    std::vector<std::pair<QString, QString>> plans();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace movements
