/*
 * Builds the item-master print dialog. It has an item range whose defaults come from the
 * inventory's item bounds, a group range defaulting to A to Z, an order choice, and two print
 * buttons that share print(). print() collects the order, checks the item range, adds the group
 * range only for the by-group report, and asks whether prices are wanted. It then prepares the
 * chosen named report and hands the data to the output callback. Nothing is printed when the range
 * check fails or preparation returns nothing.
 */
#include "reports/ui/TFrmInformesProductosRpt.h"

#include "master/reports/ItemListReports.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "reports/ReportDefaults.h"
#include "reports/ui/SummaryForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {
// Each caption is used twice: as the form label, and as the name passed to form::itemRange
// together with its field.
const QString kFirst = QStringLiteral("Producto Inicial :");
const QString kLast = QStringLiteral("Producto Final :");
} // namespace

TFrmInformesProductosRpt::TFrmInformesProductosRpt(const ui::WindowContext& context, QWidget* parent,
                                                   ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformesProductosRpt"));
    setWindowTitle(QStringLiteral("Productos"));
    // The pair is value-initialized to 0 and 0, so when the guarded call does not assign it, both
    // item fields start at "0".
    std::pair<qint64, qint64> items;
    ui::guard(this, [&] { items = defaults::itemBounds(context_.inventory); });
    first_ = form::lineEdit("edtProductoI", QString::number(items.first), this);
    last_ = form::lineEdit("edtProductoF", QString::number(items.second), this);
    firstGroup_ = form::lineEdit("edtGrupoI", QStringLiteral("A"), this);
    lastGroup_ = form::lineEdit("edtGrupoF", QStringLiteral("Z"), this);
    // Only the alphabetic button is kept as a member, because print() sends "A" when it is checked
    // and "#" in every other case.
    alphabetic_ = form::radio("rbAlfabetico", QStringLiteral("Alfabetico"), this);
    auto* fields = new QFormLayout;
    fields->addRow(kFirst, first_);
    fields->addRow(kLast, last_);
    fields->addRow(QStringLiteral("Grupo Inicial :"), firstGroup_);
    fields->addRow(QStringLiteral("Grupo Final :"), lastGroup_);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(form::choiceBox(QStringLiteral("Orden Reporte"), alphabetic_,
                                   form::radio("rbNumerico", QStringLiteral("Númerico"), this), this));
    auto* groups = form::button("btnSubGrupo", QStringLiteral("&SubGrupo"), this);
    auto* byItem = form::button("btnProducto", QStringLiteral("&Producto"), this);
    auto* quit = form::button("btnSalir", QStringLiteral("&Salir"), this);
    // Both print buttons run the same routine; the flag picks the report and decides whether the
    // group range is sent.
    connect(groups, &QPushButton::clicked, this, [this] { print(true); });
    connect(byItem, &QPushButton::clicked, this, [this] { print(false); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {groups, byItem, quit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    ui::EnterMovesFocus::install(this);
}

void TFrmInformesProductosRpt::print(bool byGroup) {
    QVariantMap parameters = {
        {QStringLiteral("ORDEN"), alphabetic_->isChecked() ? QStringLiteral("A") : QStringLiteral("#")}};
    // The map already holds ORDEN when form::itemRange gets it, and a false result stops the print
    // before any question is asked.
    if (!form::itemRange(this, first_, kFirst, last_, kLast, parameters)) return;
    if (byGroup) {
        // The group texts are trimmed but not checked, so an empty field is sent as an empty
        // bound.
        parameters.insert(QStringLiteral("GRUPOI"), firstGroup_->text().trimmed());
        parameters.insert(QStringLiteral("GRUPOF"), lastGroup_->text().trimmed());
    }
    // The price question comes after the range check, so a bad range never prompts the user.
    const bool prices = ui::Messages::current().confirm(
        this, QStringLiteral(" Necesita el Reporte con Precios ó Valor unitario "));
    parameters.insert(QStringLiteral("PRECIOS"), prices ? QStringLiteral("S") : QStringLiteral("N"));
    const QString name = byGroup ? master::lists::kItemsByGroup.name() : master::lists::kItems.name();
    // An empty result from prepareReport skips the output, so a failed preparation prints nothing.
    if (auto data = prepareReport(context_, name, parameters, this)) output_(std::move(data), this);
}

} // namespace reports
