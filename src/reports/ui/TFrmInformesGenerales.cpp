/*
 * Builds the general reports list from hubEntries, dropping entries whose program the offered
 * callback refuses. On Ejecuta it either calls the order annulment callback, tells the user the
 * entry is not installed, or asks the dispatcher to run the entry's program number.
 */
#include "reports/ui/TFrmInformesGenerales.h"

#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "reports/ui/SummaryForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

// The vector is a function-local static, built on the first call and shared by every dialog
// afterwards.
const std::vector<HubEntry>& hubEntries() {
    // The purchase-order windows open through their program numbers, the annulment through the
    // call handed in.
    static const std::vector<HubEntry> entries = {
        {QStringLiteral("Validación Movimiento Diario"), 201},
        {QStringLiteral("Movimiento de Almacen por Tipo de Documento"), 202},
        {QStringLiteral("Ordenes de Compra pendientes"), 203},
        {QStringLiteral("Anular Ordenes de Compra"), std::nullopt, true},
        {QStringLiteral("Saldos de Almacen"), 205},
        {QStringLiteral("Saldos de Almacen Por Grupos"), 206},
        {QStringLiteral("Productos Bajo Consumo"), 207},
        {QStringLiteral("Entradas Resumidos por Rango Fecha"), 208},
        {QStringLiteral("Salidas de Almacen Resumidas por Centros de Costo"), 209},
        {QStringLiteral("Movimiento de Almacen Por Costos y Cuentas Contables"), 210},
        {QStringLiteral("Consecutivo Ordenes de Compra"), 211},
        {QStringLiteral("Listado de Productos"), 212},
        {QStringLiteral("Informe Compras Vs Presupuesto"), 213},
        {QStringLiteral("Listar Consumos Directos a Contabilidad"), 214},
        {QStringLiteral("Productos Solicitados Comite Pendientes Orden de Compra"), 215},
    };
    return entries;
}

TFrmInformesGenerales::TFrmInformesGenerales(const ui::ProgramDispatcher& programs,
                                             std::function<bool(int program)> offered, QWidget* parent,
                                             std::function<void(QWidget*)> orderAnnulment)
    : QDialog(parent), programs_(programs), orderAnnulment_(std::move(orderAnnulment)) {
    setObjectName(QStringLiteral("TFrmInformesGenerales"));
    setWindowTitle(QStringLiteral("INFORMES GENERALES"));
    auto* list = new QGroupBox(this);
    auto* listLayout = new QVBoxLayout(list);
    choice_ = new QButtonGroup(this);
    for (const HubEntry& e : hubEntries()) {
        // An entry is dropped only when it has a program, offered is set and offered rejects that
        // program; entries without a program, and every entry when offered is empty, are kept.
        if (e.program && offered && !offered(*e.program)) continue;
        auto* r = new QRadioButton(e.caption, list);
        // Ids and object names follow the position in shown_, not in hubEntries: if 202 is
        // refused, Ordenes de Compra pendientes gets id 1 and the name rbInforme1.
        r->setObjectName(QStringLiteral("rbInforme%1").arg(shown_.size()));
        choice_->addButton(r, int(shown_.size()));
        listLayout->addWidget(r);
        shown_.push_back(e);
    }
    // Guarded because button(0) is null when every entry was filtered out.
    if (!shown_.empty()) choice_->button(0)->setChecked(true);
    auto* run = form::button("btnEjecuta", QStringLiteral("Ejecuta"), this);
    auto* quit = form::button("btnSalir", QStringLiteral("&Salir"), this);
    connect(run, &QPushButton::clicked, this, &TFrmInformesGenerales::execute);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addLayout(buttons);
}

void TFrmInformesGenerales::execute() {
    const int i = choice_->checkedId();
    if (i < 0 || i >= int(shown_.size())) return;
    const HubEntry& e = shown_[size_t(i)];
    // When the annulment callback is empty, the annulment entry falls through to the next check
    // and, having no program, reports kNotInstalled.
    if (e.orderAnnulment && orderAnnulment_) {
        orderAnnulment_(this);
        return;
    }
    if (!e.program) {
        ui::Messages::current().information(this, ui::kNotInstalled);
        return;
    }
    // The program number goes to the dispatcher as decimal text, so 205 becomes "205"; the
    // dispatcher is held by reference and must outlive the dialog.
    programs_.run(QString::number(*e.program), this);
}

} // namespace reports
