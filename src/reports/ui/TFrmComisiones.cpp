/*
 * A dialog for the sales-by-seller report with commissions. It offers companies and document types
 * loaded from the inventory, a NIT range, a commission rate and a period. "Pago de Comisiones"
 * gathers these into parameters and passes them to prepareReport, then passes the result to the
 * output given at construction.
 */
#include "reports/ui/TFrmComisiones.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "reports/SalesReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TFrmComisiones::TFrmComisiones(const ui::WindowContext& context, QWidget* parent, ReportOutput print)
    : QDialog(parent), context_(context), print_(std::move(print)) {
    setObjectName(QStringLiteral("TFrmComisiones"));
    setWindowTitle(QStringLiteral("COMISIONES POR REFERENCIAS"));
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cmbDocumento"));
    // Both lists are filled in one guarded call, so a failure while loading companies also leaves
    // the document list empty. Each entry's data is the code that is sent as EMPRESA or DOCUMENTO.
    ui::guard(this, [&] {
        for (const CompanyChoice& c : companyChoices(context_.inventory))
            company_->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
        for (const DocumentTypeChoice& t : documentTypeChoices(context_.inventory))
            type_->addItem(t.documento + QStringLiteral("  ") + t.nombre, t.documento);
    });
    const auto field = [this](const char* name, const char* text) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    // The NIT range starts as 1 through 1 and the rate as 7.
    firstNit_ = field("edtNitI", "1");
    lastNit_ = field("edtNitF", "1");
    rateOne_ = field("edtComision", "7");
    // Shown as always; nothing reads them.
    rateTwo_ = field("edtComisionDos", "2");
    breakByNit_ = new QCheckBox(QStringLiteral("Rompimiento por Nit"), this);
    breakByNit_->setObjectName(QStringLiteral("chkRompimiento"));
    // Both dates start at today, so the default period is a single day.
    const auto date = [this](const char* name) {
        auto* edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return edit;
    };
    from_ = date("edtFechaI");
    to_ = date("edtFechaF");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Documento :"), type_);
    form->addRow(QStringLiteral("Nit Inicial"), firstNit_);
    form->addRow(QStringLiteral("Nit Final"), lastNit_);
    form->addRow(QStringLiteral("Comision Ref. Uno"), rateOne_);
    form->addRow(QStringLiteral("Comision Ref. Dos"), rateTwo_);
    form->addRow(QString(), breakByNit_);
    form->addRow(QStringLiteral("Fecha Inicial"), from_);
    form->addRow(QStringLiteral("Fecha Final"), to_);
    auto* printButton = new QPushButton(QStringLiteral("Pago de Comisiones"), this);
    printButton->setObjectName(QStringLiteral("btnImprimir"));
    // The button runs print directly, with this dialog as the connection context.
    connect(printButton, &QPushButton::clicked, this, &TFrmComisiones::print);
    auto* quit = new QPushButton(QStringLiteral("&Salir"), this);
    quit->setObjectName(QStringLiteral("btnSalir"));
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TFrmComisiones::print() {
    // The dates go as QDate values; this dialog does not check that FECHAI comes before FECHAF.
    QVariantMap p = {{QStringLiteral("EMPRESA"), company_->currentData().toString()},
                     {QStringLiteral("DOCUMENTO"), type_->currentData().toString()},
                     {QStringLiteral("FECHAI"), from_->date()},
                     {QStringLiteral("FECHAF"), to_->date()}};
    // The report reads the typed texts as numbers and names the field that does not hold one.
    p.insert(QStringLiteral("NITI"), firstNit_->text().trimmed());
    p.insert(QStringLiteral("NITF"), lastNit_->text().trimmed());
    p.insert(QStringLiteral("COMISION"), rateOne_->text().trimmed());
    // A null result, after a cancel or a failure, reaches no output and leaves the dialog open.
    if (auto data = prepareReport(context_, names::kSalesBySeller, p, this)) print_(std::move(data), this);
}

} // namespace reports
