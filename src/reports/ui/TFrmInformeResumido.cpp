/*
 * Two report dialogs, one for warehouse entries summarised by item and one for issues by cost
 * centre, lay out a company box, a period, item bounds and order choices in their constructors.
 * They turn the widgets into a parameter map only when the print button calls print. In print the
 * map goes through form::itemRange together with the item fields. A false result ends the print;
 * otherwise prepareReport builds the named report and, when it yields data, the output callback
 * handed to the constructor receives it with the dialog as parent.
 */
#include "reports/ui/TFrmInformeResumido.h"

#include "platform/ui/Guard.h"
#include "reports/ConsumptionReports.h"
#include "reports/ReportDefaults.h"
#include "reports/ui/SummaryForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Shared by the form row labels and the itemRange calls, so the caption beside a field and the
// caption itemRange is given for it are the same text.
const QString kFirst = QStringLiteral("Producto Inicial : ");
const QString kLast = QStringLiteral("Producto Final : ");

} // namespace

TFrmInformeResumido::TFrmInformeResumido(const ui::WindowContext& context, QWidget* parent,
                                         ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformeResumido"));
    setWindowTitle(QStringLiteral("Resumen Entradas a Almacen"));
    company_ = form::companyBox(context_, companies_, nullptr, this);
    from_ = form::dateEdit("dtpFechaI", this);
    to_ = form::dateEdit("dtpFechaF", this);
    // Fixed defaults here, unlike TFrmInformeSalidas, which reads its item bounds from
    // defaults::itemBounds.
    first_ = form::lineEdit("edtProductoI", QStringLiteral("1"), this);
    last_ = form::lineEdit("edtProductoF", QStringLiteral("99999"), this);
    numeric_ = form::radio("rbNumerico", QStringLiteral("Númerico"), this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Empresa"), company_);
    fields->addRow(QStringLiteral("Fecha Inicial Movimiento"), from_);
    fields->addRow(QStringLiteral("Fecha Final Movimiento"), to_);
    fields->addRow(kFirst, first_);
    fields->addRow(kLast, last_);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    // Only numeric_ is kept; the alphabetical radio lives in the choice box, and print needs no
    // more than whether numeric_ is checked.
    top->addWidget(form::choiceBox(QStringLiteral("Orden"), numeric_,
                                   form::radio("rbAlfabetico", QStringLiteral("Alfabetico"), this), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form::printButtons(this, [this] { print(); }));
}

void TFrmInformeResumido::print() {
    // ORDEN is "#" when Númerico is checked and "A" otherwise; EMPRESA is the company combo's
    // current item data as text.
    QVariantMap parameters = {
        {QStringLiteral("EMPRESA"), company_->currentData().toString()},
        {QStringLiteral("FECHAI"), from_->date()},
        {QStringLiteral("FECHAF"), to_->date()},
        {QStringLiteral("ORDEN"), numeric_->isChecked() ? QStringLiteral("#") : QStringLiteral("A")}};
    // itemRange gets both item fields, their captions and the map; when it returns false no report
    // is prepared.
    if (!form::itemRange(this, first_, kFirst, last_, kLast, parameters)) return;
    if (auto data = prepareReport(context_, QString::fromLatin1(names::kEntriesSummary), parameters, this))
        output_(std::move(data), this);
}

TFrmInformeSalidas::TFrmInformeSalidas(const ui::WindowContext& context, QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformeSalidas"));
    setWindowTitle(QStringLiteral("Resumen Salidas de Almacen"));
    company_ = form::companyBox(context_, companies_, nullptr, this);
    from_ = form::dateEdit("dtpFechaI", this);
    to_ = form::dateEdit("dtpFechaF", this);
    // Default-constructed pairs hold 0 and 0 and two empty strings, which the fields below show if
    // the guarded block does not finish assigning them.
    std::pair<qint64, qint64> items;
    std::pair<QString, QString> centres;
    ui::guard(this, [&] {
        items = defaults::itemBounds(context_.inventory);
        centres = defaults::centreBounds(context_.inventory);
    });
    // Item bounds are shown as decimal text, so a pair of 1 and 99999 fills the fields with "1"
    // and "99999".
    first_ = form::lineEdit("edtProductoI", QString::number(items.first), this);
    last_ = form::lineEdit("edtProductoF", QString::number(items.second), this);
    firstCentre_ = form::lineEdit("edtCentroI", centres.first, this);
    lastCentre_ = form::lineEdit("edtCentroF", centres.second, this);
    numeric_ = form::radio("rbNumerico", QStringLiteral("Númerico"), this);
    totals_ = form::radio("rbTotalizar", QStringLiteral("SÍ Totalizar"), this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Empresa"), company_);
    fields->addRow(QStringLiteral("Fecha Inicial Movimiento"), from_);
    fields->addRow(QStringLiteral("Fecha Final Movimiento"), to_);
    fields->addRow(kFirst, first_);
    fields->addRow(kLast, last_);
    fields->addRow(QStringLiteral("C. Costo Inicial : "), firstCentre_);
    fields->addRow(QStringLiteral("C. Costo Final : "), lastCentre_);
    auto* choices = new QVBoxLayout;
    choices->addWidget(form::choiceBox(QStringLiteral("Orden"), numeric_,
                                       form::radio("rbAlfabetico", QStringLiteral("Alfabetico"), this),
                                       this));
    choices->addWidget(form::choiceBox(QStringLiteral("Cantidad"), totals_,
                                       form::radio("rbNoTotalizar", QStringLiteral("No Totalizar"), this),
                                       this));
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addLayout(choices);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form::printButtons(this, [this] { print(); }));
}

void TFrmInformeSalidas::print() {
    // Centre bounds are sent trimmed, so " 100 " goes as "100"; TOTALIZAR is "S" with SÍ Totalizar
    // checked and "N" otherwise.
    QVariantMap parameters = {
        {QStringLiteral("EMPRESA"), company_->currentData().toString()},
        {QStringLiteral("FECHAI"), from_->date()},
        {QStringLiteral("FECHAF"), to_->date()},
        {QStringLiteral("CENTROI"), firstCentre_->text().trimmed()},
        {QStringLiteral("CENTROF"), lastCentre_->text().trimmed()},
        {QStringLiteral("ORDEN"), numeric_->isChecked() ? QStringLiteral("#") : QStringLiteral("A")},
        {QStringLiteral("TOTALIZAR"), totals_->isChecked() ? QStringLiteral("S") : QStringLiteral("N")}};
    if (!form::itemRange(this, first_, kFirst, last_, kLast, parameters)) return;
    if (auto data = prepareReport(context_, QString::fromLatin1(names::kIssuesByCentre), parameters, this))
        output_(std::move(data), this);
}

} // namespace reports
