#pragma once
// The printed invoices, remissions and receipts of inventory documents, one report per layout
// ("facturarpt02", ..., "facturarptkv"), all made from one declaration (InvoiceLayouts.cpp).

#include <QString>

namespace report {
class Registry;
struct ReportDefinition;
} // namespace report

namespace movements {

void registerReports(report::Registry& registry);

// The declaration of a layout by its class name ("TFrmFacturaRpt02"). Throws std::invalid_argument for
// a name that is not a layout.
report::ReportDefinition invoiceLayout(const QString& className);

} // namespace movements
