#pragma once
// The average-cost recompute of the kardex window ("Actualiza Costo Desde ... Hasta ..."): the unit
// cost stored on every line of a company's period, worked out item by item in date order from the
// item's balance at cost before the period. All lines are written in one transaction: a failure or a
// cancel leaves every cost as it was.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace reports {

class AverageCost {
  public:
    // What the status line shows as the work goes: the line's document and item and, after an
    // entry, the new average. Returning false cancels (nothing is written).
    using Progress = std::function<bool(const QString& documento, int producto, double average)>;

    struct Result {
        int lines = 0;     // lines of the period read
        int rewritten = 0; // lines whose cost changed
        bool cancelled = false;
    };

    // Throws db::DbError with the engine's text (a locked line, a lost connection): nothing written.
    static Result recompute(db::Session& session, const QString& empresa, const QDate& desde,
                            const QDate& hasta, const Progress& progress = {});
};

} // namespace reports
