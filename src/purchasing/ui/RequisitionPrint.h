#pragma once
// How the requisition windows print: the report's data for the shown requisition, then the output
// dialog (screen, printer, file). Tests hand the windows another output to see what would have
// printed.

#include "platform/report/ReportData.h"
#include "platform/ui/WindowContext.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

namespace purchasing {

using RequisitionOutput = std::function<void(std::shared_ptr<const report::ReportData>, QWidget* parent)>;

RequisitionOutput requisitionOutputDialog();

// The data of the report named with these parameters; null when it failed, which was told through
// ui::guard.
std::shared_ptr<const report::ReportData> requisitionReportData(const ui::WindowContext& context,
                                                                const QString& name,
                                                                const QVariantMap& parameters,
                                                                QWidget* parent);

} // namespace purchasing
