#pragma once
// The pending-order lists: the order lines of a company and period not received in full, with what
// was asked, received and is still pending of each, either every item but those of direct consumption
// (group "Q") or those alone. A line nothing was received of (RECIBIDA empty) is pending in full, and an
// item without a group is not of direct consumption.

#include "platform/report/ReportDefinition.h"

namespace purchasing::orderReports {

report::ReportDefinition pendingOrdersLayout(const QString& name, const QString& title,
                                             bool directConsumption);

} // namespace purchasing::orderReports
