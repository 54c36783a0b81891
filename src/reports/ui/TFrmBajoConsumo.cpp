/*
 * A dialog that collects a company, an item range, an order and a date, then prints one of three
 * slow-mover reports, chosen by the button pressed. Each button calls print with its report name.
 * print builds the parameters, checks the item range through form::itemRange, prepares the data
 * and hands it to the output given at construction, which is the output dialog by default.
 */
#include "reports/ui/TFrmBajoConsumo.h"

#include "reports/SlowMoverReports.h"
#include "reports/ui/SummaryForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {
// These captions both label the fields and name a bad field in itemRange's warning, so the layout
// and the check must pass the same strings.
const QString kFirst = QStringLiteral("Producto Inicial : ");
const QString kLast = QStringLiteral("Producto Final : ");
} // namespace

TFrmBajoConsumo::TFrmBajoConsumo(const ui::WindowContext& context, QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmBajoConsumo"));
    setWindowTitle(QStringLiteral("Bajo Consumo"));
    cutOff_ = new QLabel(this);
    cutOff_->setObjectName(QStringLiteral("lblFechaCorte"));
    // `companies_` is filled here and read later by the cut-off label, so it has to be a member
    // that lives as long as the dialog.
    company_ = form::companyBox(context_, companies_, cutOff_, this);
    first_ = form::lineEdit("edtProductoI", QStringLiteral("1"), this);
    // With these defaults the range covers item codes 1 through 99999 unless the user edits it.
    last_ = form::lineEdit("edtProductoF", QStringLiteral("99999"), this);
    until_ = form::dateEdit("dtpHasta", this);

    auto* order = new QGroupBox(QStringLiteral("Orden"), this);
    // Only the alphabetic radio is kept; any other state of the order box is read as "by code".
    // Both radios belong to the group box, which makes them exclusive.
    alphabetic_ = form::radio("rbAlfabetico", QStringLiteral("Alfabetico"), order, true);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(alphabetic_);
    orderLayout->addWidget(form::radio("rbCodigo", QStringLiteral("Por Codigo"), order));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Empresa"), company_);
    fields->addRow(QStringLiteral("Facha de Corte"), cutOff_);
    fields->addRow(kFirst, first_);
    fields->addRow(kLast, last_);
    fields->addRow(QStringLiteral("Hasta La fecha"), until_);

    auto* lastMovement = form::button("btnUltimo", QStringLiteral("&Imprimir Ultimo Movimiento"), this);
    auto* without = form::button("btnSinMovimiento", QStringLiteral("&Imprimir Sin Movimiento"), this);
    auto* days = form::button("btnDias", QStringLiteral("&Imprimir Días sin Movimiento"), this);
    auto* quit = form::button("btnSalir", QStringLiteral("&Salir"), this);
    connect(lastMovement, &QPushButton::clicked, this, [this] { print(names::kSlowLastMovement); });
    connect(without, &QPushButton::clicked, this, [this] { print(names::kSlowWithoutMovement); });
    connect(days, &QPushButton::clicked, this, [this] { print(names::kSlowDays); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {lastMovement, without, days, quit})
        buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(order);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void TFrmBajoConsumo::print(const char* report) {
    QVariantMap parameters = {
        {QStringLiteral("EMPRESA"), company_->currentData().toString()},
        {QStringLiteral("ORDEN"), alphabetic_->isChecked() ? QStringLiteral("A") : QStringLiteral("#")}};
    // A bad item number stops the print here; itemRange has already shown the warning and moved
    // the focus.
    if (!form::itemRange(this, first_, kFirst, last_, kLast, parameters)) return;
    // The report takes the company's cut-off day itself and refuses a company without one.
    if (QLatin1String(report) == QLatin1String(names::kSlowWithoutMovement))
        parameters.insert(QStringLiteral("HASTA"), until_->date());
    // The other two reports receive only EMPRESA, ORDEN, PRODUCTOI and PRODUCTOF. When
    // prepareReport returns null, nothing reaches the output and the dialog stays open for another
    // try.
    if (auto data = prepareReport(context_, QString::fromLatin1(report), parameters, this))
        output_(std::move(data), this);
}

} // namespace reports
