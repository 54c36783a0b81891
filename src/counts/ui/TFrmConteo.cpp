/*
 * Runs one count entry window, whose count number, clamped to 1..3, picks its caption, object name
 * and differences report. Entry follows a two-step cycle. itemEntered() locates the card for the
 * typed item and holds it in card_. quantityEntered() then records the quantity against that card
 * and clears the fields for the next one. card_ is dropped whenever the item text is edited or the
 * company changes, so either of those requires locating the card again.
 */
#include "counts/ui/TFrmConteo.h"

#include "counts/CountReportNames.h"
#include "counts/ui/CompanyNavigator.h"
#include "platform/db/Refusal.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace counts {

namespace {

const char* const kCaptions[3] = {"PRIMER CONTEO", "SEGUNDO CONTEO", "TERCER CONTEO"};
const char* const kClasses[3] = {"TFrmPrimerConteo", "TFrmSegundoConteo", "TFrmTercerConteo"};

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TFrmConteo::TFrmConteo(const ui::WindowContext& context, int conteo, QWidget* parent, CountOutput output)
    : QDialog(parent), context_(context), conteo_(std::clamp(conteo, 1, 3)), output_(std::move(output)) {
    setObjectName(QString::fromLatin1(kClasses[conteo_ - 1]));
    setWindowTitle(QString::fromLatin1(kCaptions[conteo_ - 1]));
    company_ = new CompanyNavigator(context_.inventory, this);
    auxiliar_ = edit("edtAuxiliar", this);
    auxiliar_->setMaxLength(20);
    producto_ = edit("edtProducto", this);
    cantidad_ = edit("edtCantidad", this);
    nombre_ = new QLabel(this);
    nombre_->setObjectName(QStringLiteral("lblNombre"));
    nombre_->setMinimumWidth(280);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Auxiliar de Almacèn :"), auxiliar_);
    form->addRow(QStringLiteral("Producto:"), producto_);
    form->addRow(QString(), nombre_);
    form->addRow(QStringLiteral("Cantidad :"), cantidad_);

    auto* differences = new QPushButton(QStringLiteral("Diferencias"), this);
    differences->setObjectName(QStringLiteral("btnDiferencias"));
    differences->setAutoDefault(false);
    auto* quit = new QPushButton(QStringLiteral("&Salir"), this);
    quit->setObjectName(QStringLiteral("btnSalir"));
    quit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(differences);
    buttons->addStretch();
    buttons->addWidget(quit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Enter in the assistant field only moves focus, and nothing is looked up until Enter is
    // pressed in the item field.
    connect(auxiliar_, &QLineEdit::returnPressed, producto_, [this] { producto_->setFocus(); });
    connect(producto_, &QLineEdit::returnPressed, this, &TFrmConteo::itemEntered);
    connect(cantidad_, &QLineEdit::returnPressed, this, &TFrmConteo::quantityEntered);
    // textEdited fires only for user typing, so the clear() calls after a recorded quantity do not
    // pass through here.
    connect(producto_, &QLineEdit::textEdited, this, [this] {
        card_.reset();
        nombre_->clear();
    });
    connect(company_, &CompanyNavigator::changed, this, [this] {
        card_.reset();
        warned_.reset();
        nombre_->clear();
    });
    connect(differences, &QPushButton::clicked, this, [this] {
        printReport(context_, QString::fromLatin1(names::kDifferences[conteo_ - 1]),
                    {{QStringLiteral("EMPRESA"), company_->empresa()}}, output_, this);
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auxiliar_->setFocus();
}

void TFrmConteo::itemEntered() {
    card_.reset();
    nombre_->clear();
    std::optional<LocatedCard> found;
    std::optional<QString> warning;
    const bool ok = ui::guard(this, [&] {
        CountEntry entry(context_.inventory, company_->empresa(), conteo_);
        found = entry.locate(producto_->text());
        warning = entry.warning(*found);
    });
    // On failure the item text is selected, so the next keystroke replaces it.
    if (!ok) {
        producto_->selectAll();
        producto_->setFocus();
        return;
    }
    card_ = found;
    nombre_->setText(found->nombre);
    // The warning appears once per card consecutive. The first Enter warns and keeps focus on the
    // item; a second Enter on the same card skips the warning and goes to the quantity.
    if (warning && warned_ != found->consecutivo) {
        warned_ = found->consecutivo;
        ui::Messages::current().warning(this, *warning);
        producto_->setFocus();
        return;
    }
    cantidad_->setFocus();
}

void TFrmConteo::quantityEntered() {
    // A quantity with no card located first takes the item step.
    if (!card_) return itemEntered();
    const bool ok = ui::guard(this, [&] {
        CountEntry(context_.inventory, company_->empresa(), conteo_)
            .record(*card_, auxiliar_->text(), cantidad_->text());
    });
    if (!ok) {
        cantidad_->setFocus();
        return;
    }
    // After recording, the assistant field keeps its text, and warned_ is reset so the same card
    // warns again if typed later.
    card_.reset();
    warned_.reset();
    cantidad_->clear();
    producto_->clear();
    producto_->setFocus();
}

} // namespace counts
