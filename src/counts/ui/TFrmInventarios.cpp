/*
 * A hub dialog with one button per inventory window, stacked top to bottom in the order they are
 * added. Each button opens its window modally on the shared context. The three count buttons open
 * the same TFrmConteo with pass 1, 2 or 3.
 */
#include "counts/ui/TFrmInventarios.h"

#include "counts/ui/TFrmAjustesInventarios.h"
#include "counts/ui/TFrmConteo.h"
#include "counts/ui/TFrmPrepararTarjetas.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace counts {

TFrmInventarios::TFrmInventarios(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFrmInventarios"));
    setWindowTitle(QStringLiteral("INVENTARIOS"));
    auto* layout = new QVBoxLayout(this);
    // Each button gets its object name and a minimum width, and auto-default is turned off so
    // Enter does not click it. Its click runs the given opener.
    const auto add = [&](const char* name, const QString& caption, std::function<void()> open) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(220);
        connect(b, &QPushButton::clicked, this, std::move(open));
        layout->addWidget(b);
    };
    add("btnPreparar", QStringLiteral("Preparar Tarjetas"),
        [this] { TFrmPrepararTarjetas(context_, this).exec(); });
    add("btnPrimero", QStringLiteral("Primer Conteo"), [this] { TFrmConteo(context_, 1, this).exec(); });
    add("btnSegundo", QStringLiteral("Segundo Conteo"), [this] { TFrmConteo(context_, 2, this).exec(); });
    add("btnTercero", QStringLiteral("Tercer Conteo"), [this] { TFrmConteo(context_, 3, this).exec(); });
    add("btnAjustar", QStringLiteral("Ajustar Inventario"),
        [this] { TFrmAjustesInventarios(context_, this).exec(); });
    add("btnSalir", QStringLiteral("Salir"), [this] { reject(); });
}

} // namespace counts
