#pragma once
// How the inventory report windows print: the data pass under a progress dialog the user can cancel,
// then the output dialog (screen, file or spreadsheet). Tests hand the windows another output to see
// what would have printed.

#include "platform/report/ReportData.h"
#include "platform/ui/WindowContext.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

namespace reports {

using ReportOutput = std::function<void(std::shared_ptr<const report::ReportData>, QWidget* parent)>;

// The output dialog, modal.
ReportOutput outputDialog();

// The report's data with these parameters, or nullptr when the user cancelled or the work failed
// (told through ui::guard).
std::shared_ptr<const report::ReportData> prepareReport(const ui::WindowContext& context, const QString& name,
                                                        const QVariantMap& parameters, QWidget* parent);

} // namespace reports
