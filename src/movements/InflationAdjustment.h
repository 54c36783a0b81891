#pragma once
// The inflation adjustment: one new document of value-only lines (quantity 0) raising the book value
// of the items marked AJUSTAINFLACION by a percentage of the company's value at cost at a date. The
// value is read for every marked item at once through the stored stock periods, plus what earlier
// adjustments of the same type up to that date raised (their lines have no quantity, so the value at
// cost leaves them out). The document is dated the day after, numbered as the next of its company and
// type, and written in one transaction without the line rules; the average cost is not touched.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct InflationRequest {
    QString empresa;
    QString documento;
    QDate fecha; // the adjustment date; the document is dated the day after
    double porcentaje = 1;
};

struct AdjustmentLine {
    int linea = 0;
    int producto = 0;
    QString codigo, nombre;
    QString unidad; // the item's UNIDAD, the line's units
    double valor = 0;
};

struct InflationResult {
    enum class Outcome { Written, NothingToAdjust, Declined };
    Outcome outcome = Outcome::NothingToAdjust;
    int consecutivo = 0;
    QDate fecha; // the document's date
    std::vector<AdjustmentLine> lines;
};

class InflationAdjustment {
  public:
    static inline const QString kPercentField = QStringLiteral("Porcentaje Ajustes Por Inflacion");
    static inline const QString kDone = QStringLiteral("Termino Correctamente");
    static inline const QString kNothing =
        QStringLiteral("Ningún producto para ajustar: no se escribió documento");

    // A typed percentage: a number above 0, else db::Refusal naming the field.
    static double percentage(const QString& typed);
    // "Ya existe el ajuste D N del dd/mm/aaaa. ¿Ajustar de nuevo?"
    static QString againQuestion(const QString& documento, int numero, const QDate& fecha);

    // An adjustment already written for the date: a document of the company and type dated the day
    // after it with lines of quantity 0 only. Its number.
    static std::optional<int> earlier(db::Session& session, const InflationRequest& request);
    // The lines the adjustment would write, in item order: v > 0 and a = round(p x v / 100) > 0.
    static std::vector<AdjustmentLine> plan(db::Session& session, const InflationRequest& request,
                                            const std::function<void(const QString&)>& progress = {});

    using Confirm = std::function<bool(const QString& question)>;
    // Checks the company, the type and the percentage first; asks `confirm` before a second
    // adjustment of the same date (no: nothing written); writes the document in one transaction or
    // nothing (db::Refusal with the database's text). No qualifying item: no document.
    static InflationResult run(db::Session& session, const InflationRequest& request, const Confirm& confirm,
                               const std::function<void(const QString&)>& progress = {});
};

} // namespace movements
