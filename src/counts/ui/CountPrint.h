#pragma once
// How the count windows print: the report's data for the chosen company, then the output dialog
// (screen, printer, file). Tests hand the windows another output to see what would have printed.

#include "platform/report/ReportData.h"
#include "platform/ui/WindowContext.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

namespace counts {

using CountOutput = std::function<void(std::shared_ptr<const report::ReportData>, QWidget* parent)>;

CountOutput outputDialog();

// Runs the report named with these parameters and hands its data to `output`; a failure is told
// through ui::guard and nothing is shown.
void printReport(const ui::WindowContext& context, const QString& name, const QVariantMap& parameters,
                 const CountOutput& output, QWidget* parent);

} // namespace counts
