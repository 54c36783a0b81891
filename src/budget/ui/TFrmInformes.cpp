/*
 * Serves two report programs with one dialog. The public constructor gives this program's caption
 * and four report buttons, and the protected one lets a subclass pass its own. Each button calls
 * print with its report's name. print builds EMPRESA, ANO, TIPO and PERIODO from the controls,
 * adds ROMPIMIENTO for two reports, prepares the data, records the period as the last run and then
 * outputs. The kind radio buttons drive fillPeriods, which rebuilds the period list for that kind.
 */
#include "budget/ui/TFrmInformes.h"

#include "budget/ReportPeriod.h"
#include "budget/ReportRunLog.h"
#include "budget/reports/BudgetReports.h"
#include "platform/ui/Guard.h"
#include "reports/ReportChoices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace budget {

TFrmInformes::TFrmInformes(const ui::WindowContext& context, QWidget* parent, BudgetReportOutput output)
    : TFrmInformes(context, parent, std::move(output), QStringLiteral("Informes Movimiento Vs Presupuesto"),
                   QStringLiteral("TFrmInformes"),
                   {{"Resumen por Centro de Costos", &reportNames::kCosts},
                    {"Resumen por Productos", &reportNames::kItems},
                    {"Producto por Centro de Costos", &reportNames::kItemsByCentre},
                    {"SubGrupo por Centro de Costos", &reportNames::kSubgroupsByCentre}},
                   true) {}

// Button captions are UTF-8 literals; each report is a pointer to a shared QString, read when its
// button is made.
TFrmInformes::TFrmInformes(const ui::WindowContext& context, QWidget* parent, BudgetReportOutput output,
                           const QString& caption, const QString& objectName,
                           const std::vector<Button>& reportButtons, bool pageBreak)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setWindowTitle(caption);
    setObjectName(objectName);

    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    // The companies are read under ui::guard, so a failure is reported and the window still opens.
    ui::guard(this, [&] {
        for (const reports::CompanyChoice& c : reports::companyChoices(context_.inventory))
            company_->addItem(c.nombre.isEmpty() ? c.empresa : c.nombre, c.empresa);
    });
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("edtVigencia"));
    year_->setRange(1900, 9999);
    year_->setValue(QDate::currentDate().year());

    auto* kindBox = new QGroupBox(QStringLiteral("Tipo Infomrte "), this);
    monthly_ = new QRadioButton(QStringLiteral("Mensual"), kindBox);
    monthly_->setObjectName(QStringLiteral("rbMensual"));
    fortnightly_ = new QRadioButton(QStringLiteral("Quincenal"), kindBox);
    fortnightly_->setObjectName(QStringLiteral("rbQuincenal"));
    weekly_ = new QRadioButton(QStringLiteral("Semanal"), kindBox);
    weekly_->setObjectName(QStringLiteral("rbSemanal"));
    // The group makes the three kinds exclusive and gives a single signal for any toggle.
    auto* kinds = new QButtonGroup(this);
    auto* kindLayout = new QHBoxLayout(kindBox);
    for (QRadioButton* b : {monthly_, fortnightly_, weekly_}) {
        kinds->addButton(b);
        kindLayout->addWidget(b);
    }
    monthly_->setChecked(true);

    period_ = new QComboBox(this);
    period_->setObjectName(QStringLiteral("cmbPeriodo"));
    fillPeriods();
    // buttonToggled fires for the button turned off as well as the one turned on; acting only on
    // `on` rebuilds the list once per change.
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) fillPeriods();
    });

    // The checkbox always exists so print can read it; windows without the option hide it, and it
    // stays unchecked.
    pageBreak_ = new QCheckBox(QStringLiteral("Rompimiento de Página"), this);
    pageBreak_->setObjectName(QStringLiteral("chkRompimiento"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Vigencia"), year_);
    form->addRow(kindBox);
    form->addRow(QStringLiteral("Número de Periodo A Listar"), period_);
    if (pageBreak)
        form->addRow(pageBreak_);
    else
        pageBreak_->hide();

    auto* buttons = new QVBoxLayout;
    for (const auto& [caption, name] : reportButtons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QStringLiteral("btn-") + *name);
        // A copy of the name is captured, so each lambda holds its own value.
        const QString report = *name;
        connect(b, &QPushButton::clicked, this, [this, report] { print(report); });
        buttons->addWidget(b);
    }
    auto* close = new QPushButton(QStringLiteral("&Salir"), this);
    close->setObjectName(QStringLiteral("btnSalir"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
}

// Monthly is the fallback whenever neither weekly nor fortnightly is checked; the letter goes to
// TIPO and to ReportPeriod.
QChar TFrmInformes::kind() const {
    return weekly_->isChecked()        ? QLatin1Char('S')
           : fortnightly_->isChecked() ? QLatin1Char('Q')
                                       : QLatin1Char('M');
}

void TFrmInformes::fillPeriods() {
    // The number shown before the change is kept when the new kind has it: with 24 fortnights,
    // period 20 stays 20; with 12 months it falls back to 1. On the first fill the text is empty,
    // toInt gives 0 and the first period is chosen.
    const int current = period_->currentText().toInt();
    const int periods = ReportPeriod::periodsOf(kind());
    period_->clear();
    for (int n = 1; n <= periods; ++n)
        period_->addItem(QString::number(n), n);
    period_->setCurrentIndex(current >= 1 && current <= periods ? current - 1 : 0);
}

void TFrmInformes::print(const QString& report) {
    const QString empresa = company_->currentData().toString();
    const int year = year_->value();
    const int number = period_->currentData().toInt();
    // Every report gets the company code, the year, the kind letter and the period number.
    QVariantMap parameters = {{QStringLiteral("EMPRESA"), empresa},
                              {QStringLiteral("ANO"), year},
                              {QStringLiteral("TIPO"), QString(kind())},
                              {QStringLiteral("PERIODO"), number}};
    // Only the two breakdowns within cost centre take the page break, as S or N.
    if (report == reportNames::kItemsByCentre || report == reportNames::kSubgroupsByCentre)
        parameters.insert(QStringLiteral("ROMPIMIENTO"),
                          pageBreak_->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    const auto data = prepareBudgetReport(context_, report, parameters, this);
    // Nothing is recorded or shown when the user cancelled or the pass failed.
    if (!data) return;
    // The last run is a note for other programs; when it cannot be written the report still shows.
    try {
        // Working out the period is inside the try too, so a failure there also skips only the
        // note.
        ReportRunLog::record(context_.inventory, empresa, year,
                             ReportPeriod::of(context_.inventory, empresa, year, kind(), number));
    } catch (...) {
    }
    // The output comes last, after the run has been noted.
    output_(data, this);
}

} // namespace budget
