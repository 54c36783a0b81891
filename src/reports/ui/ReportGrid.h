#pragma once
// A report's detail rows shown in a grid, one column per printed field under the layout's own titles,
// each cell as it prints: what the sheet windows show before they copy.

#include "platform/report/ReportData.h"

#include <functional>

class QTableWidget;

namespace reports {

// Replaces the grid's contents; `eachRow` is told the band of every row as it is written. Returns the
// number of rows.
int fillReportGrid(QTableWidget& grid, const report::ReportData& data,
                   const std::function<void(const report::BandValues&)>& eachRow = {});

} // namespace reports
