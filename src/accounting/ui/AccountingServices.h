#pragma once
// What the accounting subsystem's windows offer the movement and kardex windows: the automatic posting
// window, opened modally for a posting request, the re-posting, the inflation adjustment and the cost
// posting.

#include "movements/DocumentCompletion.h"
#include "movements/HeaderRules.h"
#include "platform/ui/WindowContext.h"

#include <QDate>

class QWidget;

namespace accounting {

// Posts the request in TFrmMovimientoBodegaAsiento and shows it until the user closes it.
bool openPostingWindow(const ui::WindowContext& context, const movements::PostingRequest& request,
                       QWidget* parent);

// "Recontabiliza" of the header window: TFrmMovimientoRecontabilizar on the header's type.
bool openRepostingWindow(const ui::WindowContext& context, const movements::HeaderKey& document,
                         QWidget* parent);
// "Ajustes Por Inflacion" of the chooser: TFrmAjustesPorInflacion on its company and type.
bool openInflationWindow(const ui::WindowContext& context, const QString& empresa, const QString& documento,
                         QWidget* parent);
// "Asiento Contable Costos" of the average-cost window: TFrmCostosContabilidad on its company and period.
bool openCostPostingWindow(const ui::WindowContext& context, const QString& empresa, const QDate& desde,
                           const QDate& hasta, QWidget* parent);

} // namespace accounting
