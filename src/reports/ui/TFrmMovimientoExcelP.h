#pragma once
// "Excel Movimiento Por Producto" of program 202: the type's lines of a period summed per item
// (TFrmMovimientoExcelP) or per third party (TFrmMovimientoExcelPNit), in a grid filled on opening
// and on "Validar", copied into a sheet by "Copiar ".

#include "reports/ui/MovementSheetWindow.h"

namespace reports {

class TFrmMovimientoExcelP : public MovementSheetWindow {
    Q_OBJECT
  public:
    // The parameters of the consolidated sheet: EMPRESA, DOCUMENTO, FECHAI, FECHAF.
    TFrmMovimientoExcelP(const ui::WindowContext& context, const QVariantMap& parameters,
                         QWidget* parent = nullptr, ReportOutput sheetOutput = {});
};

class TFrmMovimientoExcelPNit : public MovementSheetWindow {
    Q_OBJECT
  public:
    TFrmMovimientoExcelPNit(const ui::WindowContext& context, const QVariantMap& parameters,
                            QWidget* parent = nullptr, ReportOutput sheetOutput = {});
};

} // namespace reports
