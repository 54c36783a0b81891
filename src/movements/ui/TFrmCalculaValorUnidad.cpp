/*
 * Loads one stored movement line when built and shows its unit price, discount percent, subtotal
 * and quantity as editable text. "Aceptar" works the unit price back from those four fields
 * through LineUtilities::unitPrice, then posts a copy of the stored line through LineRules. The
 * line is read only once, in the initialiser list, so any field this dialog does not edit reaches
 * the posting unchanged. The dialog closes only when ui::guard reports that the guarded work
 * succeeded; otherwise it stays open with what the user typed.
 */
#include "movements/ui/TFrmCalculaValorUnidad.h"

#include "movements/LineUtilities.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace movements {

TFrmCalculaValorUnidad::TFrmCalculaValorUnidad(db::Session& session, const HeaderKey& document, int linea,
                                               QWidget* parent)
    : QDialog(parent), session_(session), document_(document),
      line_(LineUtilities::storedLine(session, document, linea)) {
    setObjectName(QStringLiteral("TFrmCalculaValorUnidad"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Calcula Valor Unidad"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* form = new QFormLayout;
    // Builds one form row whose line edit is pre-filled with numbers::formatValue of the stored
    // value and named for lookup; the edit is returned so it can be kept in a member.
    const auto edit = [&](const char* caption, const char* name, double value) {
        auto* e = new QLineEdit(numbers::formatValue(value), this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    price_ = edit("Valor Unidad", "edtValorUnidad", line_.precioUnidad);
    percent_ = edit("Porcentaje (%) De Descuento", "edtPorcentaje", line_.descuento);
    subtotal_ = edit("SubTotal Item", "edtSubTotal", line_.subtotal);
    quantity_ = edit("Cantidad", "edtCantidad", line_.cantidad);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnAceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmCalculaValorUnidad::calculate);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TFrmCalculaValorUnidad::calculate() {
    // Text that does not parse counts as 0, so an empty or mistyped field still takes part in the
    // calculation instead of stopping it.
    const auto read = [](QLineEdit* e) { return numbers::parseNumber(e->text()).value_or(0); };
    if (ui::guard(this, [&] {
            const UnitPrice p =
                LineUtilities::unitPrice(read(quantity_), read(price_), read(percent_), read(subtotal_));
            // Works on a copy, so a refused posting leaves line_ as loaded and the next attempt
            // starts from the same stored values.
            MovementLine line = line_;
            line.cantidad = read(quantity_);
            line.descuento = read(percent_);
            // Only quantity, discount and the computed unit price are written back; the typed
            // subtotal serves only as input to unitPrice.
            line.precioUnidad = p.precioUnidad;
            LineRules(session_).post(document_, line, false);
        }))
        accept();
}

} // namespace movements
