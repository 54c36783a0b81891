/*
 * A dialog for counting units of the company it was opened for, either by scanning a barcode or by
 * typing an item number and a quantity. An event filter on the barcode field turns a plain Enter
 * into scan(), and the Grabar button calls record(). Each of them builds an InventoryScans over
 * the context's inventory and, when ui::guard returns true, shows the item it got in the label
 * under the form.
 */
#include "counts/ui/TFrmInvToma.h"

#include "counts/InventoryScans.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace counts {

TFrmInvToma::TFrmInvToma(const ui::WindowContext& context, QString empresa, QWidget* parent)
    : QDialog(parent), context_(context), empresa_(std::move(empresa)) {
    setObjectName(QStringLiteral("TFrmInvToma"));
    setWindowTitle(QStringLiteral("Toma de Inventario"));
    barras_ = new QLineEdit(this);
    barras_->setObjectName(QStringLiteral("edtCodigoBarras"));
    // eventFilter() only reacts to key presses on this field, because the filter is installed on
    // this field alone.
    barras_->installEventFilter(this);
    producto_ = new QLineEdit(QStringLiteral("1"), this);
    producto_->setObjectName(QStringLiteral("edtProducto"));
    cuantos_ = new QLineEdit(QStringLiteral("1"), this);
    cuantos_->setObjectName(QStringLiteral("edtCuantos"));
    auto* grabar = new QPushButton(QStringLiteral("Grabar"), this);
    grabar->setObjectName(QStringLiteral("btnGrabar"));
    // With auto-default off, Enter in a field is not taken as a click on Grabar, so a scan never
    // records the typed item as well.
    grabar->setAutoDefault(false);
    ultimo_ = new QLabel(this);
    ultimo_->setObjectName(QStringLiteral("lblUltimo"));
    ultimo_->setMinimumWidth(300);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), new QLabel(empresa_, this));
    form->addRow(QStringLiteral("Codigo Barras"), barras_);
    form->addRow(QStringLiteral("Codigo Producto"), producto_);
    form->addRow(QStringLiteral("Cuantos"), cuantos_);
    form->addRow(QString(), grabar);
    form->addRow(QString(), ultimo_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    connect(grabar, &QPushButton::clicked, this, &TFrmInvToma::record);
    barras_->setFocus();
}

bool TFrmInvToma::eventFilter(QObject* watched, QEvent* event) {
    if (watched == barras_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Shift, Ctrl or Alt with Enter falls through to the normal handling. Returning true
        // consumes the plain Enter, so neither the field nor the dialog acts on it.
        if (enter && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            scan();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmInvToma::scan() {
    ScannedItem item;
    const QString code = barras_->text();
    // The field is emptied before the lookup, so it is empty for the next scan even when the
    // lookup fails.
    barras_->clear();
    if (ui::guard(this, [&] { item = InventoryScans(context_.inventory).scan(empresa_, code); }))
        ultimo_->setText(QStringLiteral("%1  %2").arg(item.producto).arg(item.nombre));
    // Focus returns to the barcode field even after an error message, so scanning can continue
    // without a click.
    barras_->setFocus();
}

void TFrmInvToma::record() {
    ScannedItem item;
    if (ui::guard(this, [&] {
            // Both fields are passed as raw text, and InventoryScans::record does the parsing.
            item = InventoryScans(context_.inventory).record(empresa_, producto_->text(), cuantos_->text());
        }))
        ultimo_->setText(QStringLiteral("%1  %2  (%3)").arg(item.producto).arg(item.nombre).arg(item.units));
}

} // namespace counts
