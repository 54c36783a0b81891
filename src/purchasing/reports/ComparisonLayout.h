#pragma once
// The comparisons of the consultations: one row per line of a company (number, date, line, item, name,
// quantity, value) beside the quantity of another column it is compared with, and the balance.
// Quantities print plainly, empty when there is none; the balance in its shortest form.

#include "platform/report/ReportDefinition.h"

namespace purchasing::orderReports {

// `sql` gives CONSECUTIVO, FECHA, LINEA, PRODUCTO, NOMBRE, CANTIDAD, SUBTOTAL and `against`, for
// :EMPRESA; `againstTitle` heads that column.
report::ReportDefinition comparisonLayout(const QString& name, const QString& title, const QString& sql,
                                          const char* against, const char* againstTitle);

} // namespace purchasing::orderReports
