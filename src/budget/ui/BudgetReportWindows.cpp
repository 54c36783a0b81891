/*
 * Shows the budget valuation reports as a static tree of branches and leaves, each leaf tagged
 * with its report's name, in a dialog with a company list and a year box. Double-clicking a leaf
 * calls open, which takes EMPRESA and ANO from the dialog's own controls or, after follow, from a
 * callback. It then prepares the report and hands the data to the output. budgetReportServices
 * embeds the same dialog as a plain widget in another window's page, and openBudgetReports shows
 * it modally.
 */
#include "budget/ui/BudgetReportWindows.h"

#include "platform/ui/Guard.h"
#include "reports/ReportChoices.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace budget {

const std::vector<TFrmPresupuestoReportes::Branch>& TFrmPresupuestoReportes::tree() {
    // A function-local static, built once on the first call and shared by every dialog after it.
    static const std::vector<Branch> branches = {
        {"Informe Valorizado de Materiales Por Producto",
         {{"Mensual", "ppto-pl1"}, {"Quincenal", "ppto-pl2"}, {"Semanal", "ppto-pl3"}}},
        {"Informe Valorizado de Materiales Por Centro de Costos",
         {{"Mensual", "ppto-cl1"},
          {"Mensual Resumen", "ppto-cl1r"},
          {"Quincenal", "ppto-cl2"},
          {"Quincenal Resumen", "ppto-cl2r"},
          {"Semanal", "ppto-cl3"},
          {"Semanal Resumen", "ppto-cl3r"}}},
        {"Informe Valorizado de Materiales Grupos",
         {{"Mensual", "ppto-al1"}, {"Quincenal", "ppto-al2"}, {"Semanal", "ppto-al3"}}},
        {"Informe Valorizado de Materiales C.c Grupo",
         {{"Mensual Centro de Costo Grupo", "ppto-ag1"}, {"Quincenal Centro de Costo Grupo", "ppto-ag2"}}},
    };
    return branches;
}

TFrmPresupuestoReportes::TFrmPresupuestoReportes(const ui::WindowContext& context, QWidget* parent,
                                                 const QString& empresa, int year, BudgetReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setWindowTitle(QStringLiteral("Reportes"));
    setObjectName(QStringLiteral("TFrmPresupuestoReportes"));
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    // Reading the companies runs under ui::guard, so a failed read is reported and the dialog
    // still opens with whatever entries were added.
    ui::guard(this, [&] {
        for (const reports::CompanyChoice& c : reports::companyChoices(context_.inventory))
            company_->addItem(c.nombre.isEmpty() ? c.empresa : c.nombre, c.empresa);
    });
    // An empty or unknown empresa is not found (-1), so the combo keeps its first entry.
    if (const int i = company_->findData(empresa); i >= 0) company_->setCurrentIndex(i);
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("edtAno"));
    year_->setRange(1900, 9999);
    // A year of 0 or below stands for the current year; the 1900–9999 range would clamp anything
    // else.
    year_->setValue(year > 0 ? year : QDate::currentDate().year());

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvReportes"));
    tree_->setHeaderHidden(true);
    for (const Branch& b : tree()) {
        auto* branch = new QTreeWidgetItem(tree_, {QString::fromUtf8(b.caption)});
        for (const Leaf& l : b.leaves) {
            auto* leaf = new QTreeWidgetItem(branch, {QString::fromUtf8(l.caption)});
            // Only leaves carry UserRole data; branches have none, which is how open() tells them
            // apart.
            leaf->setData(0, Qt::UserRole, QString::fromLatin1(l.report));
        }
    }
    tree_->expandAll();
    // Double-clicking a branch also reaches open, which returns on its empty report name.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { open(item); });

    choices_ = new QWidget(this);
    auto* form = new QFormLayout(choices_);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Año Presupuesto"), year_);
    auto* close = new QPushButton(QStringLiteral("&Salir"), this);
    close->setObjectName(QStringLiteral("btnSalir"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Kept so follow can hide the close button once the list is embedded.
    close_ = close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices_);
    layout->addWidget(tree_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 460);
}

void TFrmPresupuestoReportes::open(QTreeWidgetItem* item) {
    const QString report = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (report.isEmpty()) return;
    // The company and year as they stand when the report starts.
    const BudgetYear year =
        shown_ ? shown_() : BudgetYear{company_->currentData().toString(), year_->value()};
    const QVariantMap parameters = {{QStringLiteral("EMPRESA"), year.empresa},
                                    {QStringLiteral("ANO"), year.ano}};
    // nullptr means the user cancelled or the failure was already shown, so nothing is output.
    if (const auto data = prepareBudgetReport(context_, report, parameters, this)) output_(data, this);
}

void TFrmPresupuestoReportes::follow(std::function<BudgetYear()> shown) {
    // An embedded list takes its company and year from `shown` and has no window of its own to
    // close, so both controls are hidden.
    shown_ = std::move(shown);
    choices_->hide();
    close_->hide();
}

BudgetServices budgetReportServices(const ui::WindowContext& context) {
    BudgetServices services;
    services.reports = [context](QWidget* page, std::function<BudgetYear()> shown) {
        auto* list = new TFrmPresupuestoReportes(context, page);
        // Qt::Widget turns the dialog into an ordinary child widget, so it sits in the page's
        // layout instead of opening as a separate window.
        list->setWindowFlags(Qt::Widget);
        list->follow(std::move(shown));
        // Without a layout on the page the list is still created as its child, but it is not
        // placed in any layout.
        if (page->layout()) page->layout()->addWidget(list);
    };
    return services;
}

void openBudgetReports(const ui::WindowContext& context, QWidget* parent) {
    // An empty company and year 0 make the constructor take the first company and the current
    // year.
    openBudgetReports(context, parent, {}, 0);
}

void openBudgetReports(const ui::WindowContext& context, QWidget* parent, const QString& empresa, int year) {
    TFrmPresupuestoReportes dialog(context, parent, empresa, year);
    dialog.exec();
}

} // namespace budget
