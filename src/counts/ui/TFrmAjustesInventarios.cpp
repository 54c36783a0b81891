/*
 * Builds the adjustments dialog from a company navigator, a check box with two sheet buttons, four
 * combos that feed an AdjustmentRequest, and a three-panel status bar. Both sheet buttons print
 * through printReport with the navigator's company as EMPRESA, and the adjustment sheet can run
 * CountCheck first. The two adjustment buttons share adjust(), which reads the combos at click
 * time, runs CountAdjustments by cards or by scans, and reports the documents made. Every change
 * to the panels goes through status(), which is called before and after each long step.
 */
#include "counts/ui/TFrmAjustesInventarios.h"

#include "counts/CountAdjustments.h"
#include "counts/CountCheck.h"
#include "counts/CountChoices.h"
#include "counts/CountReportNames.h"
#include "counts/ui/CompanyNavigator.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace counts {

namespace {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Each item shows either "name  (code)" or "code  name" and keeps the code as its data, which is
// what the request reads. A type with code 01 and name SOB shows as "SOB  (01)" when nameFirst is
// set.
QComboBox* choiceBox(const char* name, const std::vector<Choice>& choices, bool nameFirst, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const Choice& c : choices)
        box->addItem(nameFirst ? c.name + QStringLiteral("  (") + c.code + QStringLiteral(")")
                               : c.code + QStringLiteral("  ") + c.name,
                     c.code);
    return box;
}

} // namespace

TFrmAjustesInventarios::TFrmAjustesInventarios(const ui::WindowContext& context, QWidget* parent,
                                               CountOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmAjustesInventarios"));
    setWindowTitle(QStringLiteral("AJUSTES DE INVENTARIOS"));
    company_ = new CompanyNavigator(context_.inventory, this);
    chequear_ = new QCheckBox(QStringLiteral("Chequear Diferencias ?"), this);
    chequear_->setObjectName(QStringLiteral("chkChequear"));
    auto* planilla = button("btnPlanilla", QStringLiteral("Planilla de Ajustes    (Chequear  ?)"), this);
    auto* planillaToma = button("btnPlanillaToma", QStringLiteral("Planilla Para Toma de Inventarios"), this);

    std::vector<Choice> types, stores, centres;
    // The three lists load together under one guard, so if loading fails the remaining combos are
    // built empty.
    ui::guard(this, [&] {
        types = documentTypes(context_.inventory);
        stores = warehouses(context_.inventory);
        centres = costCentres(context_.inventory);
    });
    sobrantes_ = choiceBox("cmbSobrantes", types, true, this);
    faltantes_ = choiceBox("cmbFaltantes", types, true, this);
    bodega_ = choiceBox("cmbBodega", stores, false, this);
    centro_ = choiceBox("cmbCentro", centres, false, this);
    auto* porTarjetas =
        button("btnAjustarTarjetas", QStringLiteral("AJUSTAR INVENTARIOS POR TARJETAS"), this);
    auto* porToma = button("btnAjustarToma", QStringLiteral("AJUSTAR POR TOMA DE INVENTARIOS"), this);
    auto* salir = button("btnSalir", QStringLiteral("&Salir"), this);

    auto* group = new QGroupBox(QStringLiteral("Ajustes"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Documento Para Sobrantes "), sobrantes_);
    form->addRow(QStringLiteral("Documento Para Faltantes"), faltantes_);
    form->addRow(QStringLiteral("Bodega"), bodega_);
    form->addRow(QStringLiteral("Centro Costo"), centro_);
    auto* adjustButtons = new QHBoxLayout;
    adjustButtons->addWidget(porTarjetas);
    adjustButtons->addWidget(porToma);
    form->addRow(adjustButtons);

    auto* sheets = new QHBoxLayout;
    sheets->addWidget(chequear_);
    sheets->addWidget(planilla);
    sheets->addWidget(planillaToma);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    // The third panel gets stretch 2 against 1 for the others because adjust() puts the full
    // document summary there.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("lblEstado%1").arg(i + 1));
        bar->addWidget(panels_[i], i == 2 ? 2 : 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(salir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(sheets);
    layout->addWidget(group);
    layout->addLayout(bottom);
    layout->addWidget(bar);

    connect(planilla, &QPushButton::clicked, this, &TFrmAjustesInventarios::adjustmentSheet);
    connect(planillaToma, &QPushButton::clicked, this, [this] {
        printReport(context_, QString::fromLatin1(names::kCountSheet),
                    {{QStringLiteral("EMPRESA"), company_->empresa()}}, output_, this);
    });
    connect(porTarjetas, &QPushButton::clicked, this, [this] { adjust(false); });
    connect(porToma, &QPushButton::clicked, this, [this] { adjust(true); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAjustesInventarios::status(const QString& first, const QString& second, const QString& third) {
    panels_[0]->setText(first);
    panels_[1]->setText(second);
    panels_[2]->setText(third);
    // Handling pending events other than user input lets the labels repaint during the blocking
    // work that follows, without letting clicks or keys through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmAjustesInventarios::adjustmentSheet() {
    const QString empresa = company_->empresa();
    // When the check is asked for, CountCheck runs first and the sheet prints only if the check
    // finishes. A failure clears the panels and prints nothing.
    if (chequear_->isChecked()) {
        status(QStringLiteral("Chequeo"));
        int seen = 0;
        const bool ok = ui::guard(this, [&] {
            ui::WaitCursor wait;
            CountCheck(context_.inventory).check(empresa, [&](int producto, int conteos) {
                // The progress callback repaints only at every hundredth product (100, 200 and so
                // on), so the panels update once per hundred products instead of once per product.
                if (++seen % 100 == 0)
                    status(QStringLiteral("Chequeo"),
                           QStringLiteral("Producto  (%1) Conteo %2").arg(producto).arg(conteos));
            });
        });
        if (!ok) return status(QString());
    }
    status(QStringLiteral("Reporte"));
    printReport(context_, QString::fromLatin1(names::kAdjustmentSheet),
                {{QStringLiteral("EMPRESA"), empresa}}, output_, this);
}

void TFrmAjustesInventarios::adjust(bool byScans) {
    AdjustmentRequest r;
    r.empresa = company_->empresa();
    // The combos are read when the button is clicked. An empty combo yields an invalid variant,
    // which gives an empty code, or bodega 0 through toInt().
    r.sobrantes = sobrantes_->currentData().toString();
    r.faltantes = faltantes_->currentData().toString();
    r.bodega = bodega_->currentData().toInt();
    r.centroCostos = centro_->currentData().toString();
    AdjustmentResult result;
    status(QStringLiteral("Sobrantes"));
    const bool ok = ui::guard(this, [&] {
        ui::WaitCursor wait;
        CountAdjustments adjustments(context_.inventory);
        // byScans picks the scan-based adjustment over the card-based one, and both fill the same
        // result with a surplus side and a shortage side.
        result = byScans ? adjustments.byScans(r) : adjustments.byCards(r);
    });
    if (!ok) return status(QString());
    // The summary gives document, consecutive and line count for surplus and shortage, and goes
    // both to the third panel and to an information message.
    const QString documents = QStringLiteral("Sobrantes: %1 %2 (%3 líneas)   Faltantes: %4 %5 (%6 líneas)")
                                  .arg(result.sobrantes.documento)
                                  .arg(result.sobrantes.consecutivo)
                                  .arg(result.sobrantes.lines)
                                  .arg(result.faltantes.documento)
                                  .arg(result.faltantes.consecutivo)
                                  .arg(result.faltantes.lines);
    status(QStringLiteral("Termino"), QStringLiteral("Fin"), documents);
    ui::Messages::current().information(this, documents);
}

} // namespace counts
