/*
 * Builds the accounting report dialog from a company, a period, a flag for direct consumptions and
 * one radio per document type read from the inventory. When printing, it sends the chosen type's
 * code with the other values to the materials consumption report.
 */
#include "reports/ui/TFrmInformesContabilidadAlmacen.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "reports/ConsumptionReports.h"
#include "reports/ui/SummaryForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace reports {

TFrmInformesContabilidadAlmacen::TFrmInformesContabilidadAlmacen(const ui::WindowContext& context,
                                                                 QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformesContabilidadAlmacen"));
    setWindowTitle(QStringLiteral("INFORMES PARA CONTABILIDAD"));
    company_ = form::companyBox(context_, companies_, nullptr, this);
    from_ = form::dateEdit("dtpFechaI", this);
    to_ = form::dateEdit("dtpFechaF", this);
    direct_ = new QCheckBox(QStringLiteral("Chequear para Generar Comprobante de Consumos Directos"), this);
    direct_->setObjectName(QStringLiteral("chkDirectos"));

    // The document types by name; the code goes to the report.
    auto* types = new QGroupBox(QStringLiteral("Documento"), this);
    auto* typeList = new QWidget;
    auto* typeLayout = new QVBoxLayout(typeList);
    type_ = new QButtonGroup(this);
    // Each radio's id in the button group is its index in types_, so print can map the checked id
    // straight back to the document code; the first radio starts checked.
    ui::guard(this, [&] { types_ = documentTypeChoices(context_.inventory); });
    for (int i = 0; i < int(types_.size()); ++i) {
        // The visible text is the trimmed name, while the object name carries the untrimmed
        // document code after rbDocumento_.
        auto* r = new QRadioButton(types_[size_t(i)].nombre.trimmed(), typeList);
        r->setObjectName(QStringLiteral("rbDocumento_") + types_[size_t(i)].documento);
        type_->addButton(r, i);
        typeLayout->addWidget(r);
        if (i == 0) r->setChecked(true);
    }
    // The scroll area with a resizable inner widget keeps a long type list from stretching the
    // dialog.
    auto* scroll = new QScrollArea(types);
    scroll->setWidget(typeList);
    scroll->setWidgetResizable(true);
    auto* typesLayout = new QVBoxLayout(types);
    typesLayout->addWidget(scroll);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Empresa"), company_);
    fields->addRow(QStringLiteral("Fecha Inicial"), from_);
    fields->addRow(QStringLiteral("Fecha Final"), to_);
    fields->addRow(direct_);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(types);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form::printButtons(this, [this] { print(); }));
}

void TFrmInformesContabilidadAlmacen::print() {
    const int i = type_->checkedId();
    // With no types loaded there are no radios, checkedId is -1 and the user is warned instead of
    // printing.
    if (i < 0 || i >= int(types_.size())) {
        ui::Messages::current().warning(this, QStringLiteral("Escoja el tipo de documento"));
        return;
    }
    // DIRECTOS is "S" when the direct consumption box is checked and "N" otherwise.
    const QVariantMap parameters = {
        {QStringLiteral("EMPRESA"), company_->currentData().toString()},
        {QStringLiteral("DOCUMENTO"), types_[size_t(i)].documento},
        {QStringLiteral("FECHAI"), from_->date()},
        {QStringLiteral("FECHAF"), to_->date()},
        {QStringLiteral("DIRECTOS"), direct_->isChecked() ? QStringLiteral("S") : QStringLiteral("N")}};
    if (auto data =
            prepareReport(context_, QString::fromLatin1(names::kMaterialsConsumption), parameters, this))
        output_(std::move(data), this);
}

} // namespace reports
