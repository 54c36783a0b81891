/*
 * Reactivation window for purchase orders. Only its title and number caption are its own, and
 * activate passes the company and typed number to Reactivation::order.
 */
#include "purchasing/ui/TFrmActivarOrdenCompra.h"

#include "purchasing/Reactivation.h"

namespace purchasing {

TFrmActivarOrdenCompra::TFrmActivarOrdenCompra(const ui::WindowContext& context, QWidget* parent)
    : ReactivationWindow(context, QStringLiteral("TFrmActivarOrdenCompra"),
                         QStringLiteral("Activar Orden de Compra"), QStringLiteral("Numero De Orden"),
                         parent) {}

QString TFrmActivarOrdenCompra::activate(Reactivation& reactivation, const QString& empresa,
                                         const QString& numero) {
    return reactivation.order(empresa, numero);
}

} // namespace purchasing
