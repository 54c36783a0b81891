/*
 * Reads a line's item code, name and remark through LineUtilities::naming when built. It shows the
 * code as fixed text and the name and remark as edits limited to the LineUtilities lengths.
 * "Aceptar" writes both texts in one LineUtilities::rename call, and the dialog closes only when
 * that call succeeds under ui::guard.
 */
#include "movements/ui/TFrmCambiaNombre.h"

#include "movements/LineUtilities.h"
#include "platform/ui/Guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace movements {

TFrmCambiaNombre::TFrmCambiaNombre(db::Session& session, const HeaderKey& document, int linea,
                                   QWidget* parent)
    : QDialog(parent), session_(session), document_(document), linea_(linea) {
    setObjectName(QStringLiteral("TFrmCambiaNombre"));
    // Not guarded, so a failure here leaves the constructor and the caller must deal with it
    // before any window is shown.
    const auto current = LineUtilities::naming(session, document, linea);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* code = new QLabel(QString::number(current.producto), this);
    code->setObjectName(QStringLiteral("lblProducto"));
    form->addRow(QStringLiteral("Producto"), code);
    name_ = new QLineEdit(current.nombre, this);
    name_->setObjectName(QStringLiteral("edtNombre"));
    // QLineEdit cuts typed or pasted text at this length, so rename never receives a longer name
    // than kNameLength.
    name_->setMaxLength(LineUtilities::kNameLength);
    form->addRow(QStringLiteral("Nombre"), name_);
    remark_ = new QLineEdit(current.observacion, this);
    remark_->setObjectName(QStringLiteral("edtObservacion"));
    remark_->setMaxLength(LineUtilities::kRemarkLength);
    form->addRow(QStringLiteral("Observación"), remark_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnAceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmCambiaNombre::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Sets the width to 480 and keeps the height the layout produced.
    resize(480, height());
}

void TFrmCambiaNombre::save() {
    if (ui::guard(this, [&] {
            // The item code is not passed; rename locates the item by document and line number,
            // and both texts are always written together.
            LineUtilities::rename(session_, document_, linea_, name_->text(), remark_->text());
        }))
        accept();
}

} // namespace movements
