#pragma once
// The reports of purchasing, for the report registry: "requisicion", the requisition form,
// "comite-valorizado", the requisition set against the budget of its period, and the order follow-up.

#include "platform/report/ReportDefinition.h"

namespace report {
class Registry;
}

namespace purchasing {

namespace reportNames {
inline const QString kRequisition = QStringLiteral("requisicion");
inline const QString kCommitteeBudget = QStringLiteral("comite-valorizado");
inline const QString kPendingOrders = QStringLiteral("ordenes-pendientes");
inline const QString kPendingConsumptionOrders = QStringLiteral("ordenes-pendientes-consumo");
inline const QString kOrdersListing = QStringLiteral("ordenes-compra");
inline const QString kOrdersByItem = QStringLiteral("ordenes-compra-producto");
inline const QString kCommitteeWithoutOrder = QStringLiteral("comite-sin-orden");
inline const QString kRequisitionsVsOrders = QStringLiteral("requisiciones-vs-ordenes");
inline const QString kOrdersVsReceipts = QStringLiteral("ordenes-vs-entradas");
inline const QString kAverageCostAtDate = QStringLiteral("costo-promedio-fecha");
inline const QString kOrder = QStringLiteral("orden-compra");
} // namespace reportNames

report::ReportDefinition requisitionReport();
report::ReportDefinition committeeBudgetReport();
// The order follow-up: the pending lines (all but direct consumption, and direct consumption), the
// orders listing by order and by item, the requested items without an order, the two comparisons of
// the consultations and the average cost at a date.
report::ReportDefinition pendingOrdersReport();
report::ReportDefinition pendingConsumptionOrdersReport();
report::ReportDefinition ordersListingReport();
report::ReportDefinition ordersByItemReport();
report::ReportDefinition committeeWithoutOrderReport();
report::ReportDefinition requisitionsVsOrdersReport();
report::ReportDefinition ordersVsReceiptsReport();
report::ReportDefinition averageCostAtDateReport();
// "orden-compra", the purchase order form (EMPRESA, CONSECUTIVO).
report::ReportDefinition orderReport();

void registerReports(report::Registry& registry);

} // namespace purchasing
