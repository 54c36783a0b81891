#pragma once
// The VAT bases and the sales by seller of a company's sales type over a period, each timed to the end
// of its data pass and with its PDF, beside the raw grouped query of the same rows fetched to the end.

#include "bench/Timing.h"

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace bench {

struct SalesBenchOptions {
    QString empresa;    // empty: the company with most sales
    QString documento;  // empty: its sales type with most documents
    QDate desde, hasta; // invalid: the last year of that type's documents
    int repeat = 5;
};

struct SalesBenchResult {
    QString empresa, documento;
    QDate desde, hasta;
    qint64 lines = 0;   // lines of the period
    qint64 vatRows = 0; // invoice and rate rows
    qint64 headers = 0; // documents of the period
    Timing vatPass, vatPdf, vatRaw;
    Timing sellerPass, sellerPdf, sellerRaw;
};

// Throws std::invalid_argument when there is no sale to measure.
SalesBenchResult benchSales(db::Session& session, SalesBenchOptions options);

} // namespace bench
