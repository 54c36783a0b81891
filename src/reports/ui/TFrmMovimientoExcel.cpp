/*
 * Sets up MovementSheetWindow for the line listing, with its object name, caption,
 * names::kMovementLines, the "PRODUCTO" key and progress text, and a false final flag. The
 * caller's parameters are passed through unchanged.
 */
#include "reports/ui/TFrmMovimientoExcel.h"

#include "reports/MovementListReports.h"

namespace reports {

TFrmMovimientoExcel::TFrmMovimientoExcel(const ui::WindowContext& context, const QVariantMap& parameters,
                                         QWidget* parent, ReportOutput sheetOutput)
    : MovementSheetWindow(context,
                          {"TFrmMovimientoExcel", QStringLiteral("Excel Movimiento"), names::kMovementLines,
                           "PRODUCTO", QStringLiteral("Procesando Producto"), false},
                          parameters, parent, std::move(sheetOutput)) {}

} // namespace reports
