#pragma once
// Program 213, "Informes Compras Vs Presupuesto": purchase orders against the budget of a period and of
// the year to date, by item; program 100's window with its one report. The run is recorded like 100's.

#include "budget/ui/TFrmInformes.h"

namespace budget {

class TFrmInformesPptovsCompras : public TFrmInformes {
    Q_OBJECT
  public:
    TFrmInformesPptovsCompras(const ui::WindowContext& context, QWidget* parent = nullptr,
                              BudgetReportOutput output = budgetOutputDialog());
};

} // namespace budget
