/*
 * Dialog for program 601. It posts the sales cost for a voucher type over a date range. The type
 * starts from DailySalesRequest's default, and both dates start at today. Contabilizar hands the
 * ledger accessor to the shared CostVoucherView together with a plan built by
 * CostOfSalesVoucher::daily. The view then writes the vouchers and shows them.
 */
#include "accounting/ui/TFrmContabilidadCostoVentas.h"

#include "accounting/CostOfSalesVoucher.h"
#include "accounting/ui/CostVoucherView.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting {

namespace {

// Creates a date edit with a calendar popup, dd/MM/yyyy display and the given object name, owned
// by parent.
QDateEdit* dateField(const QDate& day, const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

} // namespace

TFrmContabilidadCostoVentas::TFrmContabilidadCostoVentas(const ui::WindowContext& context, QWidget* parent,
                                                         QDate today)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFrmContabilidadCostoVentas"));
    setWindowTitle(kCaption);
    type_ = new QLineEdit(DailySalesRequest{}.tipo, this);
    type_->setObjectName(QStringLiteral("edtTipoComprobante"));
    type_->setMaxLength(10);
    from_ = dateField(today, "edtFechaInicial", this);
    to_ = dateField(today, "edtFechaFinal", this);
    for (QWidget* field : std::initializer_list<QWidget*>{type_, from_, to_})
        field->setMaximumWidth(160);
    post_ = new QPushButton(QStringLiteral("Contabilizar"), this);
    post_->setObjectName(QStringLiteral("btnContabilizar"));
    post_->setAutoDefault(false);
    view_ = new CostVoucherView(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo Tipo Comprobante"), type_);
    form->addRow(QStringLiteral("Fecha Inicial"), from_);
    form->addRow(QStringLiteral("Fecha Final"), to_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(post_, 0, Qt::AlignLeft);
    layout->addWidget(view_, 1);
    connect(post_, &QPushButton::clicked, this, [this] { post(); });
    resize(960, 560);
}

bool TFrmContabilidadCostoVentas::post() {
    // Without a ledger accessor nothing runs and no message is shown.
    if (!context_.ledger) return false;
    // The plan reads the fields only when the view calls it, inside the view's ui::guard. The type
    // is trimmed before use.
    return view_->post(context_.ledger, [this] {
        return CostOfSalesVoucher::daily(context_.inventory,
                                         {type_->text().trimmed(), from_->date(), to_->date()});
    });
}

} // namespace accounting
