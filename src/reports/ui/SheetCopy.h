#pragma once
// "Copiar ": a report's own sheet written to a spreadsheet file and shown, then "Termino la
// Preparacion". Tests hand the windows another output to see what would have been copied.

#include "reports/ui/ReportRun.h"

namespace reports {

// Writes the sheet to `fileName` in the temporary folder and opens it; a failure is told.
ReportOutput sheetCopy(const QString& fileName);

} // namespace reports
