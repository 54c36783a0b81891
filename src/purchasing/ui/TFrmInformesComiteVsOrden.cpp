/*
 * Builds the committee dialog: a company bar, one start date and a print button. Each press sends
 * the shown company code as EMPRESA and the date as FECHA to printReport under
 * kCommitteeWithoutOrder, through the output given at construction, so nothing is kept between
 * prints.
 */
#include "purchasing/ui/TFrmInformesComiteVsOrden.h"

#include "purchasing/reports/PurchasingReports.h"
#include "purchasing/ui/FollowUpCompanyBar.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchasing {

TFrmInformesComiteVsOrden::TFrmInformesComiteVsOrden(const ui::WindowContext& context, QWidget* parent,
                                                     ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformesComiteVsOrden"));
    setWindowTitle(QStringLiteral("Comite (Productos Sin Orden de Compra)"));
    company_ = new FollowUpCompanyBar(context_.inventory, this);
    // The callback sets the box through desde_, which holds the box only once dateBox has
    // returned.
    desde_ = dateBox("edtFechaInicial", this, [this](const QDate& d) { desde_->setDate(d); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fecha Inicial :"), desde_);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(form);
    layout->addWidget(imprimir, 0, Qt::AlignLeft);
    // Values are read at each click, so the print follows whatever company and date are shown at
    // that moment.
    connect(imprimir, &QPushButton::clicked, this, [this] {
        printReport(
            context_, reportNames::kCommitteeWithoutOrder,
            {{QStringLiteral("EMPRESA"), company_->empresa()}, {QStringLiteral("FECHA"), desde_->date()}},
            output_, this);
    });
}

} // namespace purchasing
