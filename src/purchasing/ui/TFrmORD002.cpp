/*
 * Builds the pending-orders print window: a company bar, a from/to date pair and three radio
 * buttons for the sort order, with two print buttons that differ only in which report they ask
 * for. Both buttons go through print, which turns the checked radio button into a one-letter ORDEN
 * code. It then hands the company, both dates and that code to printReport, together with the
 * output given at construction.
 */
#include "purchasing/ui/TFrmORD002.h"

#include "purchasing/reports/PurchasingReports.h"
#include "purchasing/ui/FollowUpCompanyBar.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace purchasing {

TFrmORD002::TFrmORD002(const ui::WindowContext& context, QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmORD002"));
    setWindowTitle(QStringLiteral("Listar Ordenes de Compra Pendientes"));
    // The bar is only read when print runs, so a change of company needs no handler in this
    // window.
    company_ = new FollowUpCompanyBar(context_.inventory, this);
    // The first date's calendar sets both dates, the second's only the second.
    desde_ = dateBox("edtFechaInicial", this, [this](const QDate& d) {
        desde_->setDate(d);
        hasta_->setDate(d);
    });
    hasta_ = dateBox("edtFechaFinal", this, [this](const QDate& d) { hasta_->setDate(d); });
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Fecha Inicial  :"), desde_);
    dates->addRow(QStringLiteral("Fecha Final  :"), hasta_);

    auto* kind = new QGroupBox(QStringLiteral("Tipo de Orden"), this);
    byOrder_ = new QRadioButton(QStringLiteral("Orden de Compra"), kind);
    byOrder_->setObjectName(QStringLiteral("rbOrden"));
    byItem_ = new QRadioButton(QStringLiteral("Producto"), kind);
    byItem_->setObjectName(QStringLiteral("rbProducto"));
    bySupplier_ = new QRadioButton(QStringLiteral("Proveedor"), kind);
    bySupplier_->setObjectName(QStringLiteral("rbProveedor"));
    // The three buttons share one group box, so Qt keeps them exclusive, and with this default
    // exactly one is checked when print reads them.
    byOrder_->setChecked(true);
    auto* kinds = new QVBoxLayout(kind);
    for (QRadioButton* b : {byOrder_, byItem_, bySupplier_})
        kinds->addWidget(b);

    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* consumo = new QPushButton(QStringLiteral("I&mprimir Consumo D"), this);
    consumo->setObjectName(QStringLiteral("btnImprimirConsumo"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(imprimir);
    buttons->addWidget(consumo);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(dates);
    middle->addWidget(kind);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    // Both buttons call the same print; the flag only picks kPendingConsumptionOrders over
    // kPendingOrders.
    connect(imprimir, &QPushButton::clicked, this, [this] { print(false); });
    connect(consumo, &QPushButton::clicked, this, [this] { print(true); });
}

void TFrmORD002::print(bool directConsumption) {
    // Example: with Proveedor checked ORDEN is "N", with Producto "P", and otherwise, including
    // the starting Orden de Compra choice, "O".
    const QString orden = byItem_->isChecked()       ? QStringLiteral("P")
                          : bySupplier_->isChecked() ? QStringLiteral("N")
                                                     : QStringLiteral("O");
    // The dates go as QDate values straight from the boxes, and the same four parameters are used
    // for both reports.
    printReport(context_,
                directConsumption ? reportNames::kPendingConsumptionOrders : reportNames::kPendingOrders,
                {{QStringLiteral("EMPRESA"), company_->empresa()},
                 {QStringLiteral("FECHAI"), desde_->date()},
                 {QStringLiteral("FECHAF"), hasta_->date()},
                 {QStringLiteral("ORDEN"), orden}},
                output_, this);
}

} // namespace purchasing
