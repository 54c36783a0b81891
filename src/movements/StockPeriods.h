#pragma once
// Closing stock periods and checking every stored stock figure against the lines. A closed period
// is a month of one company: its last day in PERIODOSSALDOS and, in SALDOSPERIODO, the quantity and
// value at cost of every item and warehouse up to that day. Triggers keep them true afterwards;
// verify() recomputes them (and ENTRADASPRODUCTO, and the header date copied on each line) from the
// lines and, asked to, writes the recomputed figures.

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct ClosedPeriod {
    QString empresa;
    QDate fecha;  // last day of the month
    int rows = 0; // item and warehouse snapshots written
};

// One stored figure that is not what the lines give.
struct StoredDifference {
    QString figure; // "SALDOSPERIODO.CANTIDAD", "ENTRADASPRODUCTO.VALOR A", ...
    QString empresa;
    int producto = 0;
    QString bodega; // empty where the figure has none
    QString fecha;
    QString stored;
    QString recomputed;
};

class StockPeriods {
  public:
    explicit StockPeriods(db::Session& session);

    // Closes, company by company (every company when `empresa` is empty), each month after the last
    // closed one (or from the month of the company's first document) that ends on or before `hasta`,
    // one transaction per month. Closing again closes nothing.
    std::vector<ClosedPeriod> close(const QDate& hasta, const QString& empresa = {});

    // Every stored figure that differs from the lines; with `correct`, the recomputed figures are
    // written in one transaction (all or nothing).
    std::vector<StoredDifference> verify(const QString& empresa = {}, bool correct = false);

  private:
    db::Session& s_;
};

} // namespace movements
