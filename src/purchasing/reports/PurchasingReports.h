#pragma once
// The reports of purchasing, for the report registry: "requisicion", the requisition form, and
// "comite-valorizado", the requisition set against the budget of its period.

#include "platform/report/ReportDefinition.h"

namespace report {
class Registry;
}

namespace purchasing {

namespace reportNames {
inline const QString kRequisition = QStringLiteral("requisicion");
inline const QString kCommitteeBudget = QStringLiteral("comite-valorizado");
inline const QString kOrder = QStringLiteral("orden-compra");
} // namespace reportNames

report::ReportDefinition requisitionReport();
report::ReportDefinition committeeBudgetReport();
// "orden-compra", the purchase order form (EMPRESA, CONSECUTIVO).
report::ReportDefinition orderReport();

void registerReports(report::Registry& registry);

} // namespace purchasing
