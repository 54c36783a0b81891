#pragma once
// How the budget windows print a report: the data pass under a progress dialog the user can cancel,
// then the output (the output dialog; tests hand another to see what would have printed).

#include "platform/report/ReportData.h"
#include "platform/ui/WindowContext.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

namespace budget {

using BudgetReportOutput = std::function<void(std::shared_ptr<const report::ReportData>, QWidget* parent)>;

// The output dialog (screen, printer, file or spreadsheet), modal.
BudgetReportOutput budgetOutputDialog();

// The report's data with these parameters, or nullptr when the user cancelled or it was refused (told
// through ui::guard).
std::shared_ptr<const report::ReportData> prepareBudgetReport(const ui::WindowContext& context,
                                                              const QString& name,
                                                              const QVariantMap& parameters, QWidget* parent);

} // namespace budget
