/*
 * Runs the production-order dialog, where an item code and a quantity feed two buttons. A
 * double-click on the item box picks an item through the item lookup. "Validar" asks
 * ProductionOrder::components for the item's components and lists them in a read-only grid.
 * "Ordenar" passes the document, item, quantity and line options to ProductionOrder::order, and
 * closes the dialog only when the guard reports that the call succeeded. The grid is only a
 * preview: ordering never reads it, so "Validar" need not be pressed first.
 */
#include "movements/ui/TFrmOrdenProduccion.h"

#include "master/Lookups.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace movements {

TFrmOrdenProduccion::TFrmOrdenProduccion(db::Session& session, const HeaderKey& document, LineOptions options,
                                         QWidget* parent)
    : QDialog(parent), session_(session), document_(document), options_(std::move(options)) {
    setObjectName(QStringLiteral("TFrmOrdenProduccion"));
    setWindowTitle(QStringLiteral("Translado de Remisiones a Facturas"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    item_ = new QLineEdit(QStringLiteral("1"), this);
    item_->setObjectName(QStringLiteral("edtProducto"));
    // The filter lets eventFilter turn a double-click on the item box into the item lookup.
    item_->installEventFilter(this);
    quantity_ = new QLineEdit(QStringLiteral("1"), this);
    quantity_->setObjectName(QStringLiteral("edtCantidad"));
    form->addRow(QStringLiteral("Codig Producto"), item_);
    form->addRow(QStringLiteral("Cantidad a Producir"), quantity_);
    layout->addLayout(form);

    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("grdComponentes"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Producto"), QStringLiteral("Descripción"),
                                      QStringLiteral("Nombre"), QStringLiteral("Cantidad")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* caption, const char* name, void (TFrmOrdenProduccion::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, pressing Enter in one of the boxes does not click "Validar" or
        // "Ordenar".
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("Validar", "btnValidar", &TFrmOrdenProduccion::validate);
    button("Ordenar", "btnOrdenar", &TFrmOrdenProduccion::order);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(600, 380);
}

bool TFrmOrdenProduccion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == item_ && event->type() == QEvent::MouseButtonDblClick) {
        ui::guard(this, [&] {
            if (const auto chosen = ui::pick(session_, master::itemLookup(), this))
                item_->setText(QString::number(master::itemNumber(*chosen)));
        });
        // Returning true consumes the double-click, so the line edit never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmOrdenProduccion::validate() {
    // The grid is emptied before the query, so a failing lookup leaves no components from an
    // earlier item on screen.
    grid_->setRowCount(0);
    ui::guard(this, [&] {
        // Text that is not a whole number converts to 0, so item 0 is the one asked for.
        const auto parts = ProductionOrder::components(session_, item_->text().trimmed().toInt());
        grid_->setRowCount(int(parts.size()));
        for (int r = 0; r < int(parts.size()); ++r) {
            const Component& c = parts[size_t(r)];
            const QStringList cells = {QString::number(c.producto), c.descripcion, c.nombre,
                                       numbers::formatValue(c.cantidad)};
            for (int col = 0; col < cells.size(); ++col)
                grid_->setItem(r, col, new QTableWidgetItem(cells[col]));
        }
    });
}

void TFrmOrdenProduccion::order() {
    // A quantity that does not parse reaches ProductionOrder::order as 0.
    const auto quantity = numbers::parseNumber(quantity_->text());
    if (ui::guard(this, [&] {
            ProductionOrder::order(session_, document_, item_->text().trimmed().toInt(), quantity.value_or(0),
                                   options_);
        }))
        accept();
}

} // namespace movements
