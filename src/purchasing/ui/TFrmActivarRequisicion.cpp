/*
 * Binds the generic reactivation window to requisitions: the constructor gives it its object name,
 * caption and number label, and activate passes the company and number to
 * Reactivation::requisition and returns that call's text.
 */
#include "purchasing/ui/TFrmActivarRequisicion.h"

#include "purchasing/Reactivation.h"

namespace purchasing {

TFrmActivarRequisicion::TFrmActivarRequisicion(const ui::WindowContext& context, QWidget* parent)
    : ReactivationWindow(context, QStringLiteral("TFrmActivarRequisicion"),
                         QStringLiteral("Activar Requisicion"), QStringLiteral("Numero Requisicion"),
                         parent) {}

QString TFrmActivarRequisicion::activate(Reactivation& reactivation, const QString& empresa,
                                         const QString& numero) {
    return reactivation.requisition(empresa, numero);
}

} // namespace purchasing
