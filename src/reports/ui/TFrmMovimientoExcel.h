#pragma once
// "Excel Movimiento" of program 202's "&Listar": the lines of the chosen documents in a grid, copied
// into a sheet by "Copiar ".

#include "reports/ui/MovementSheetWindow.h"

namespace reports {

class TFrmMovimientoExcel : public MovementSheetWindow {
    Q_OBJECT
  public:
    // The parameters of the line listing: EMPRESA, DOCUMENTO, DOCI, DOCF, ORDEN.
    TFrmMovimientoExcel(const ui::WindowContext& context, const QVariantMap& parameters,
                        QWidget* parent = nullptr, ReportOutput sheetOutput = {});
};

} // namespace reports
