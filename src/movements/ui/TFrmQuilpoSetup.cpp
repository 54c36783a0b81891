/*
 * Edits the two document-type codes of the point-of-sale load, five characters at most each. The
 * constructor reads the stored parameters once and keeps them in savedLoad_ and savedSales_. done,
 * which every way of closing passes through, compares the trimmed fields with those values and
 * writes only when one of them differs.
 */
#include "movements/ui/TFrmQuilpoSetup.h"

#include "movements/PosParameters.h"
#include "platform/ui/Guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace movements {

TFrmQuilpoSetup::TFrmQuilpoSetup(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFrmQuilpoSetup"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    loadType_ = new QLineEdit(this);
    loadType_->setObjectName(QStringLiteral("edtDocumentoCargue"));
    loadType_->setMaxLength(5);
    salesType_ = new QLineEdit(this);
    salesType_->setObjectName(QStringLiteral("edtDocumentoFactura"));
    salesType_->setMaxLength(5);
    form->addRow(QStringLiteral("Documento de  Cargue"), loadType_);
    form->addRow(QStringLiteral("Documento de  Venta"), salesType_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ui::guard(this, [this] {
        if (const auto p = PosParameters::read(context_.inventory)) {
            savedLoad_ = p->documentoCargue;
            savedSales_ = p->documentoFactura;
        }
        // With no parameters row the saved values stay empty, so both fields start blank and
        // closing without typing writes nothing.
        loadType_->setText(savedLoad_);
        salesType_->setText(savedSales_);
    });
}

void TFrmQuilpoSetup::done(int result) {
    const QString load = loadType_->text().trimmed(), sales = salesType_->text().trimmed();
    // Trimming first means " VT1 " against a saved "VT1" counts as unchanged, so no write happens.
    if (load != savedLoad_ || sales != savedSales_) {
        const bool saved = ui::guard(this, [&] { PosParameters::save(context_.inventory, {load, sales}); });
        // Returning before QDialog::done keeps the window open. The saved values change only after
        // a successful write, so the next close tries the save again.
        if (!saved) return;
        savedLoad_ = load;
        savedSales_ = sales;
    }
    QDialog::done(result);
}

} // namespace movements
