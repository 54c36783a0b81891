#pragma once
// The movement summaries of a company over a period: entries summarised by item and document type,
// issues by cost centre, the materials consumption voucher by cost centre and account, and the
// direct consumptions with their third party.

#include "platform/report/ReportDefinition.h"

namespace reports {

namespace names {
inline constexpr const char* kEntriesSummary = "entradas-resumidas";
inline constexpr const char* kIssuesByCentre = "salidas-centros";
inline constexpr const char* kMaterialsConsumption = "consumo-materiales";
inline constexpr const char* kDirectConsumptions = "consumos-directos";
} // namespace names

report::ReportDefinition entriesSummaryReport();
report::ReportDefinition issuesByCentreReport();
report::ReportDefinition materialsConsumptionReport();
report::ReportDefinition directConsumptionsReport();

} // namespace reports
