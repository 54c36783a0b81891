#pragma once
// Sales by seller with the commission, the commission statements per seller and in three tiers per
// third party, and the sales-analysis sheets (sales and entries by item, a document type by item and
// cost centre).

#include "platform/report/ReportDefinition.h"

#include <optional>

namespace reports {

namespace names {
inline constexpr const char* kSalesBySeller = "ventas-vendedor";
inline constexpr const char* kSalesByItem = "ventas-productos";
inline constexpr const char* kEntriesByItem = "entradas-productos";
inline constexpr const char* kDocumentByCentre = "documento-centros";
inline constexpr const char* kCostCentres = "centros-costo";
inline constexpr const char* kCommissionStatement = "comisiones-extracto";
inline constexpr const char* kCommissionTiers = "comisiones-niveles";
} // namespace names

report::ReportDefinition salesBySellerReport();
report::ReportDefinition salesByItemReport();
report::ReportDefinition entriesByItemReport();
report::ReportDefinition documentByCentreReport();
report::ReportDefinition costCentresReport();
report::ReportDefinition commissionStatementReport();
report::ReportDefinition commissionTiersReport();

// A commission percentage as a document carries it (SOLICITADOPOR): the trimmed text read as a number
// from 0 to 100; nothing for an empty text, one that is no number, or one outside that range.
std::optional<double> commissionPercentage(const QString& text);

// What `quantity` units worth `value` cost each, to 2 decimals; 0 for no quantity.
double unitValue(double value, double quantity);

} // namespace reports
