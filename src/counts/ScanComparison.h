#pragma once
// The book balances of one company against its scanned units: a row for every item whose scan total
// differs from its balance ("I") and for every item with a stock that was never scanned ("X", 0
// counted). Only the scans taken since the company's cards were prepared count.

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace counts {

struct ComparisonRow {
    QString inventariado; // "I" scanned, "X" never scanned
    QString empresa;
    int producto = 0;
    double saldo = 0;
    double inventario = 0;
    double diferencia = 0; // inventario - saldo, to hundredths
    QString nombre{};
    QString referencia{};
    QString unidad{};
    double valorUnidad = 0;
    double valorPromedio = 0;
};

class ScanComparison {
  public:
    explicit ScanComparison(db::Session& session) : s_(session) {}

    // The day from which the company's scans count: its cards' preparation date, or none (every scan)
    // when it has no cards.
    QDate scansSince(const QString& empresa);
    // The rows in item order.
    std::vector<ComparisonRow> rows(const QString& empresa);

  private:
    db::Session& s_;
};

} // namespace counts
