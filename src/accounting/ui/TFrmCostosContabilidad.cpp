/*
 * Dialog that posts the cost of sales of one company's document type over a movement period. It
 * receives the company and the period dates when it is opened. The constructor fills the document
 * list from the inventory and seeds the type and the accounts from CostRequest's defaults. post
 * gathers every field into a CostRequest and lets CostVoucherView plan with
 * CostOfSalesVoucher::cost and write. On success it shows the first voucher's number.
 */
#include "accounting/ui/TFrmCostosContabilidad.h"

#include "accounting/CostOfSalesVoucher.h"
#include "accounting/ui/CostVoucherView.h"
#include "movements/DocumentTypes.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting {

TFrmCostosContabilidad::TFrmCostosContabilidad(const ui::WindowContext& context, const QString& empresa,
                                               const QDate& desde, const QDate& hasta, QWidget* parent)
    : QDialog(parent), context_(context), empresa_(empresa) {
    setObjectName(QStringLiteral("TFrmCostosContabilidad"));
    setWindowTitle(kCaption);
    const CostRequest defaults;
    type_ = new QLineEdit(defaults.tipo, this);
    type_->setObjectName(QStringLiteral("edtTipoComprobante"));
    type_->setMaxLength(10);
    document_ = new QComboBox(this);
    document_->setObjectName(QStringLiteral("cmbDocumento"));
    // Document types are listed for the user "ADMIN" with the filter "T", whatever the session's
    // user. The constructor goes on whatever guard returns.
    ui::guard(this, [&] {
        for (const auto& t : movements::documentTypesForUser(context_.inventory, QStringLiteral("ADMIN"),
                                                             QStringLiteral("T")))
            document_->addItem(t.documento + QStringLiteral("  ") + t.nombre, t.documento);
    });
    // An invalid incoming date falls back to the current date.
    auto dateField = [this](const QDate& day, const char* name) {
        auto* edit = new QDateEdit(day.isValid() ? day : QDate::currentDate(), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return edit;
    };
    from_ = dateField(desde, "edtFechaInicial");
    to_ = dateField(hasta, "edtFechaFinal");
    // The number field is read-only. post overwrites its starting text after a successful write.
    number_ = new QLineEdit(QStringLiteral("1012007"), this);
    number_->setObjectName(QStringLiteral("edtNumero"));
    number_->setReadOnly(true);
    debit_ = new QLineEdit(defaults.cuentaDb, this);
    debit_->setObjectName(QStringLiteral("edtCuentaDb"));
    debit_->setMaxLength(15);
    credit_ = new QLineEdit(defaults.cuentaCr, this);
    credit_->setObjectName(QStringLiteral("edtCuentaCr"));
    credit_->setMaxLength(15);
    for (QWidget* field : std::initializer_list<QWidget*>{type_, from_, to_, number_, debit_, credit_})
        field->setMaximumWidth(180);
    post_ = new QPushButton(QStringLiteral("Contabilizar Costo de Ventas"), this);
    post_->setObjectName(QStringLiteral("btnContabilizar"));
    post_->setAutoDefault(false);
    view_ = new CostVoucherView(this);

    auto* company = new QLabel(QStringLiteral("Empresa: ") + empresa, this);
    company->setObjectName(QStringLiteral("lblEmpresa"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo Tipo Comprobante"), type_);
    form->addRow(QStringLiteral("Documento"), document_);
    form->addRow(QStringLiteral("Fecha Inicial Movimiento"), from_);
    form->addRow(QStringLiteral("Fecha Final Movimiento"), to_);
    form->addRow(QStringLiteral("Numero"), number_);
    form->addRow(QStringLiteral("Cuenta Db"), debit_);
    form->addRow(QStringLiteral("Cuenta Cr"), credit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company);
    layout->addLayout(form);
    layout->addWidget(post_, 0, Qt::AlignLeft);
    layout->addWidget(view_, 1);
    connect(post_, &QPushButton::clicked, this, [this] { post(); });
    resize(960, 600);
}

bool TFrmCostosContabilidad::post() {
    if (!context_.ledger) return false;
    CostRequest r;
    r.empresa = empresa_;
    // The code comes from the item's data, not from the shown text, which appends the name. With
    // an empty list, currentData is invalid and gives an empty code.
    r.documento = document_->currentData().toString();
    r.tipo = type_->text().trimmed();
    r.desde = from_->date();
    r.hasta = to_->date();
    r.cuentaDb = debit_->text().trimmed();
    r.cuentaCr = credit_->text().trimmed();
    int numero = 0;
    // numero is captured by reference and set while planning. It reaches the number field only
    // once the view reports the vouchers were written.
    const bool written = view_->post(context_.ledger, [&] {
        auto vouchers = CostOfSalesVoucher::cost(context_.inventory, r);
        numero = vouchers.front().key.numero;
        return vouchers;
    });
    if (written) number_->setText(QString::number(numero));
    return written;
}

} // namespace accounting
