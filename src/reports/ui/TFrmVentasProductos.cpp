/*
 * The sales and entries grid dialog has a company choice, a date range defaulting to today, and a
 * document type. Each button row pairs a validate button, which fills the grid from a named
 * report, with a "Copiar " button that sends the same report to a sheet. "Copiar CC" has no
 * matching validate button. prepare() builds the parameters all of them share and adds DOCUMENTO
 * only for the two reports that read it.
 */
#include "reports/ui/TFrmVentasProductos.h"

#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "reports/ReportChoices.h"
#include "reports/SalesReports.h"
#include "reports/ui/ReportGrid.h"
#include "reports/ui/SheetCopy.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {

TFrmVentasProductos::TFrmVentasProductos(const ui::WindowContext& context, QWidget* parent,
                                         ReportOutput sheetOutput)
    : QDialog(parent), context_(context), copy_(std::move(sheetOutput)) {
    setObjectName(QStringLiteral("TFrmVentasProductos"));
    setWindowTitle(QStringLiteral("Excel Movimiento"));
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cmbDocumento"));
    ui::guard(this, [&] {
        for (const CompanyChoice& c : companyChoices(context_.inventory))
            company_->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
        for (const DocumentTypeChoice& t : documentTypeChoices(context_.inventory))
            type_->addItem(t.nombre, t.documento);
    });
    // The "all companies" entry is added after the guarded fill. It is present even when the query
    // fails, and it always comes last with the code "*".
    company_->addItem(QStringLiteral("*  TODAS LAS EMPRESAS"), QStringLiteral("*"));
    // Both dates start as today's text, and the reports parse them, so nothing checks them here.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    from_ = new QLineEdit(today, this);
    from_->setObjectName(QStringLiteral("edtFechaI"));
    to_ = new QLineEdit(today, this);
    to_->setObjectName(QStringLiteral("edtFechaF"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grdDatos"));
    ui::styleGrid(grid_);
    status_ = new QLabel(QStringLiteral("Proceso"), this);
    status_->setObjectName(QStringLiteral("lblProceso"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Fecha Inicial"), from_);
    form->addRow(QStringLiteral("Fecha Final"), to_);
    form->addRow(QStringLiteral("Tipo Documento"), type_);
    auto* buttons = new QGridLayout;
    // Each button goes to a given cell: column 0 holds the validate buttons and Salir, column 1
    // the copy buttons.
    const auto button = [&](const char* name, const QString& caption, int row, int column, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, row, column);
    };
    button("btnVentas", QStringLiteral("Validar Venta productos"), 0, 0,
           [this] { validate(names::kSalesByItem); });
    button("btnCopiarVentas", QStringLiteral("Copiar "), 0, 1, [this] { copy(names::kSalesByItem); });
    button("btnDocumento", QStringLiteral("Documento Por Grupo y Centro Costo"), 1, 0,
           [this] { validate(names::kDocumentByCentre); });
    button("btnCopiarDocumento", QStringLiteral("Copiar "), 1, 1, [this] { copy(names::kDocumentByCentre); });
    button("btnEntradas", QStringLiteral("Entradas "), 2, 0, [this] { validate(names::kEntriesByItem); });
    button("btnCopiarEntradas", QStringLiteral("Copiar "), 2, 1, [this] { copy(names::kEntriesByItem); });
    // "Copiar CC" has no validate partner; its report is only ever copied.
    button("btnCopiarCC", QStringLiteral("Copiar CC"), 3, 1, [this] { copy(names::kCostCentres); });
    button("btnSalir", QStringLiteral("&Salir"), 3, 0, [this] { reject(); });
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    resize(1000, 600);
}

std::shared_ptr<const report::ReportData> TFrmVentasProductos::prepare(const QString& report) {
    // The dates are read by the report, which names the field that holds no date.
    QVariantMap p = {{QStringLiteral("EMPRESA"), company_->currentData().toString()},
                     {QStringLiteral("FECHAI"), from_->text().trimmed()},
                     {QStringLiteral("FECHAF"), to_->text().trimmed()}};
    // Only the document-by-centre and cost-centre reports get DOCUMENTO, so the type choice has no
    // effect on the sales and entries reports.
    if (report == QLatin1String(names::kDocumentByCentre) || report == QLatin1String(names::kCostCentres))
        p.insert(QStringLiteral("DOCUMENTO"), type_->currentData().toString());
    return prepareReport(context_, report, p, this);
}

// The grid shows whichever report was validated last; an empty preparation leaves the grid and
// status unchanged.
void TFrmVentasProductos::validate(const QString& report) {
    const auto data = prepare(report);
    if (!data) return;
    // fillReportGrid's return value is shown as the row count; for example, no matching sales
    // gives "Proceso: 0 filas".
    const int row = fillReportGrid(*grid_, *data);
    status_->setText(QStringLiteral("Proceso: %1 filas").arg(row));
}

// Copying prepares the report again, and the grid is left as it was. The injected output is used
// when set; otherwise sheetCopy writes the report's name plus ".xlsx".
void TFrmVentasProductos::copy(const QString& report) {
    auto data = prepare(report);
    if (!data) return;
    (copy_ ? copy_ : sheetCopy(report + QStringLiteral(".xlsx")))(std::move(data), this);
    status_->setText(QStringLiteral("Termino la Preparacion"));
}

} // namespace reports
