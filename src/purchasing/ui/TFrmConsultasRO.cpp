/*
 * Offers five print buttons over one company chosen in a follow-up company bar: a requisition and
 * a purchase order by typed number, two comparison reports for the company, and the average cost
 * at a cut-off date. Each button builds its parameters from the bar's company and its own input,
 * then passes them to printReport with the window's output.
 */
#include "purchasing/ui/TFrmConsultasRO.h"

#include "platform/ui/Guard.h"
#include "purchasing/FollowUpChoices.h"
#include "purchasing/Reactivation.h"
#include "purchasing/reports/PurchasingReports.h"
#include "purchasing/ui/FollowUpCompanyBar.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchasing {

TFrmConsultasRO::TFrmConsultasRO(const ui::WindowContext& context, QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmConsultasRO"));
    setWindowTitle(QStringLiteral("Consultas Requisiciones y Ordenes de Compra"));
    company_ = new FollowUpCompanyBar(context_.inventory, this);
    requisicion_ = new QLineEdit(QStringLiteral("1"), this);
    requisicion_->setObjectName(QStringLiteral("edtRequisicion"));
    orden_ = new QLineEdit(QStringLiteral("1"), this);
    orden_->setObjectName(QStringLiteral("edtOrden"));
    // dateBox is given a callback that writes a picked date back into corte_ itself.
    corte_ = dateBox("edtFechaCorte", this, [this](const QDate& d) { corte_->setDate(d); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a caption, an optional input and an "Imprimir" button on one grid row, then moves to
    // the next row; a null input leaves the middle column empty.
    const auto add = [&](const QString& caption, QWidget* input, const char* button, auto&& action) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        if (input) grid->addWidget(input, row, 1);
        auto* b = new QPushButton(QStringLiteral("Imprimir"), this);
        b->setObjectName(QString::fromLatin1(button));
        connect(b, &QPushButton::clicked, this, action);
        grid->addWidget(b, row, 2);
        ++row;
    };
    add(QStringLiteral("REQUISICIONES......................... No."), requisicion_, "btnRequisicion",
        [this] { printNumbered(reportNames::kRequisition, requisicion_); });
    add(QStringLiteral("ORDENES DE COMPRA............. No."), orden_, "btnOrden",
        [this] { printNumbered(kOrderPrint, orden_); });
    add(QStringLiteral("REPORTE REQUISICIONES VS ORDENES DE COMPRA.............."), nullptr,
        "btnRequisicionesOrdenes", [this] {
            printReport(context_, reportNames::kRequisitionsVsOrders,
                        {{QStringLiteral("EMPRESA"), company_->empresa()}}, output_, this);
        });
    add(QStringLiteral("REPORTE ORDENES DE COMPRA VS ENTRADAS         .............."), nullptr,
        "btnOrdenesEntradas", [this] {
            printReport(context_, reportNames::kOrdersVsReceipts,
                        {{QStringLiteral("EMPRESA"), company_->empresa()}}, output_, this);
        });
    add(QStringLiteral("COSTO PROMEDIO A LA FECHA : "), corte_, "btnCostoPromedio",
        [this] { printAverageCost(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(grid);
}

// Parses the typed number with Reactivation::parseNumber under guard. Text it refuses stops the
// print; otherwise the company and number are sent as EMPRESA and CONSECUTIVO.
void TFrmConsultasRO::printNumbered(const QString& report, QLineEdit* number) {
    int numero = 0;
    if (!ui::guard(this, [&] { numero = Reactivation::parseNumber(number->text()); })) return;
    printReport(context_, report,
                {{QStringLiteral("EMPRESA"), company_->empresa()}, {QStringLiteral("CONSECUTIVO"), numero}},
                output_, this);
}

// Stores the cut-off date for the company first and prints only if that write succeeded; the
// report also receives the date as FECHA.
void TFrmConsultasRO::printAverageCost() {
    if (!ui::guard(this, [&] {
            FollowUpChoices::setCutOffDate(context_.inventory, company_->empresa(), corte_->date());
        }))
        return;
    printReport(context_, reportNames::kAverageCostAtDate,
                {{QStringLiteral("EMPRESA"), company_->empresa()}, {QStringLiteral("FECHA"), corte_->date()}},
                output_, this);
}

} // namespace purchasing
