/*
 * Reuses the consumption report window with its own caption and object name and a single purchases
 * report button; passing false hides the page-break option.
 */
#include "budget/ui/TFrmInformesPptovsCompras.h"

#include "budget/reports/BudgetReports.h"

namespace budget {

TFrmInformesPptovsCompras::TFrmInformesPptovsCompras(const ui::WindowContext& context, QWidget* parent,
                                                     BudgetReportOutput output)
    : TFrmInformes(context, parent, std::move(output), QStringLiteral("Informes Compras Vs Presupuesto"),
                   QStringLiteral("TFrmInformesPptovsCompras"),
                   {{"Resumen por Productos", &reportNames::kPurchases}}, false) {}

} // namespace budget
