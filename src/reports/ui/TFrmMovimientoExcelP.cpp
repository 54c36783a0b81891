/*
 * Sets up MovementSheetWindow twice, once per consolidated report, by item or by third party. The
 * two differ only in object name and report; both use the shared caption, the "CLAVE" key, the
 * "Procesando Concepto" text and a true final flag.
 */
#include "reports/ui/TFrmMovimientoExcelP.h"

#include "reports/MovementListReports.h"

namespace reports {

namespace {
// Both windows share these two texts, so they look the same apart from the report they run.
const QString kCaption = QStringLiteral("Excel Movimiento Por Producto");
const QString kInWork = QStringLiteral("Procesando Concepto");
} // namespace

TFrmMovimientoExcelP::TFrmMovimientoExcelP(const ui::WindowContext& context, const QVariantMap& parameters,
                                           QWidget* parent, ReportOutput sheetOutput)
    : MovementSheetWindow(
          context, {"TFrmMovimientoExcelP", kCaption, names::kConsolidatedItems, "CLAVE", kInWork, true},
          parameters, parent, std::move(sheetOutput)) {}

// This matches TFrmMovimientoExcelP except that it runs names::kConsolidatedNits.
TFrmMovimientoExcelPNit::TFrmMovimientoExcelPNit(const ui::WindowContext& context,
                                                 const QVariantMap& parameters, QWidget* parent,
                                                 ReportOutput sheetOutput)
    : MovementSheetWindow(
          context, {"TFrmMovimientoExcelPNit", kCaption, names::kConsolidatedNits, "CLAVE", kInWork, true},
          parameters, parent, std::move(sheetOutput)) {}

} // namespace reports
