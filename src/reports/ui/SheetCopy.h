#pragma once
// "Copiar ": a report's own sheet written to a spreadsheet file and shown, then "Termino la
// Preparacion". Tests hand the windows another output to see what would have been copied.

#include "reports/ui/ReportRun.h"

namespace reports {

// Writes the sheet to `fileName` in the temporary folder and opens it; a failure is told.
ReportOutput sheetCopy(const QString& fileName);

// The same for a window that goes on after the copy: false when it failed (and was told).
bool copyToSheet(const report::ReportData& data, const QString& fileName, QWidget* parent);

} // namespace reports
