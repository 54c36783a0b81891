#pragma once
// The listing of what the exchange database holds after purchase orders were sent
// ("copiar-movimiento", TFrmCopiarMovimientoRpt): one line per order with its supplier and net value.
// Its rows come from the exchange database; the company named at the top from the local EMPRESAS.

#include "platform/report/ReportDefinition.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace db {
class Session;
}
namespace report {
class ReportData;
}

namespace movements {

inline const QString kExchangeListing = QStringLiteral("copiar-movimiento");

report::ReportDefinition exchangeListing();

// The company's name in the local EMPRESAS, which the listing prints as NOMBREEMPRESA; empty when the
// company is not there.
QString exchangeCompanyName(db::Session& local, const QString& empresa);

// The listing's data: orders read from `exchange`, headed by `local`'s company profile and company name.
std::shared_ptr<const report::ReportData> exchangeListingData(db::Session& local, db::Session& exchange,
                                                              const QString& empresa,
                                                              const QDateTime& printedAt = {});

} // namespace movements
