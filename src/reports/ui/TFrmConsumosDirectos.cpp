/*
 * A dialog for the direct-consumptions report of one company over a period, ordered by consecutive
 * number or by supplier. The shared form helpers build its fields and buttons. "&Imprimir" calls
 * print, which sends the choices to prepareReport and then passes the result to the given output.
 */
#include "reports/ui/TFrmConsumosDirectos.h"

#include "reports/ConsumptionReports.h"
#include "reports/ui/SummaryForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

TFrmConsumosDirectos::TFrmConsumosDirectos(const ui::WindowContext& context, QWidget* parent,
                                           ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmConsumosDirectos"));
    setWindowTitle(QStringLiteral("Listar Consumos Directos"));
    // No cut-off label is passed, so `companies_` only receives the list and no index tracking is
    // wired.
    company_ = form::companyBox(context_, companies_, nullptr, this);
    from_ = form::dateEdit("dtpFechaI", this);
    to_ = form::dateEdit("dtpFechaF", this);
    byNumber_ = form::radio("rbConsecutivo", QStringLiteral("Consecutivo"), this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Empresa"), company_);
    fields->addRow(QStringLiteral("Fecha Inicial"), from_);
    fields->addRow(QStringLiteral("Fecha Final"), to_);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    // choiceBox checks its first radio, so Consecutivo is the default order. The Proveedor radio
    // is not kept and counts as chosen whenever byNumber_ is unchecked.
    top->addWidget(form::choiceBox(QStringLiteral("Orden"), byNumber_,
                                   form::radio("rbProveedor", QStringLiteral("Proveedor"), this), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form::printButtons(this, [this] { print(); }));
}

void TFrmConsumosDirectos::print() {
    const QVariantMap parameters = {
        {QStringLiteral("EMPRESA"), company_->currentData().toString()},
        {QStringLiteral("FECHAI"), from_->date()},
        {QStringLiteral("FECHAF"), to_->date()},
        {QStringLiteral("ORDEN"), byNumber_->isChecked() ? QStringLiteral("C") : QStringLiteral("P")}};
    if (auto data =
            prepareReport(context_, QString::fromLatin1(names::kDirectConsumptions), parameters, this))
        output_(std::move(data), this);
}

} // namespace reports
