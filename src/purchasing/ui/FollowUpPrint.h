#pragma once
// How the order follow-up windows print: the report's data with the window's parameters, then the
// output dialog (screen, printer, file). Tests hand the windows another output to see what would have
// printed. Also the date boxes they share, whose double click opens the calendar.

#include "platform/report/ReportData.h"
#include "platform/ui/WindowContext.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QDateEdit;
class QWidget;

namespace purchasing {

using ReportOutput = std::function<void(std::shared_ptr<const report::ReportData>, QWidget* parent)>;

ReportOutput outputDialog();

// Runs the report named with these parameters and hands its data to `output`; a failure (a report
// not installed, a refusal of the database) is told through ui::guard and nothing is shown.
void printReport(const ui::WindowContext& context, const QString& name, const QVariantMap& parameters,
                 const ReportOutput& output, QWidget* parent);

// A date box showing today; a double click opens the calendar on its date and hands the chosen day
// to `chosen`.
QDateEdit* dateBox(const char* objectName, QWidget* parent, std::function<void(const QDate&)> chosen);

} // namespace purchasing
