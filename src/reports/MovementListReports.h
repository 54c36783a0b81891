#pragma once
// The movement listings and tax bases of one company and document type: the continuous listing and
// its sheet, the reprint by third party, the VAT bases, the withholdings, the consolidated sheets per
// item and per third party, and the daily journal of every document type.

#include "platform/report/ReportDefinition.h"

namespace reports {

namespace names {
inline constexpr const char* kMovementDocuments = "movimiento-documentos";
inline constexpr const char* kMovementLines = "movimiento-lineas";
inline constexpr const char* kReprintByNit = "reimpresion-nit";
inline constexpr const char* kVatBases = "base-iva";
inline constexpr const char* kWithholdings = "retenciones";
inline constexpr const char* kConsolidatedItems = "consolidado-productos";
inline constexpr const char* kConsolidatedNits = "consolidado-nit";
inline constexpr const char* kDailyJournal = "diario-almacen";
} // namespace names

report::ReportDefinition movementDocumentsReport();
report::ReportDefinition movementLinesReport();
report::ReportDefinition reprintByNitReport();
report::ReportDefinition vatBasesReport();
report::ReportDefinition withholdingsReport();
report::ReportDefinition consolidatedItemsReport();
report::ReportDefinition consolidatedNitsReport();
report::ReportDefinition dailyJournalReport();

// The column of the VAT-base report a rate goes to: 0 exempt (0 or none), 5, 10 and 19 their own,
// -1 any other rate ("Iva Otras").
int vatColumn(double rate);

} // namespace reports
