/*
 * A dialog for the kardex reports. It gathers a company, a period, an item range and a NIT range,
 * and offers several actions. selection() reads and checks the fields into a KardexSelection.
 * print turns that selection into report parameters for prepareReport and the output. averageCost
 * opens the cost window for the same company and period. The remaining buttons pass the selection
 * to the shared InventoryReportServices. Any action stops when selection finds a bad item code.
 */
#include "reports/ui/TFrmInformeKardex.h"

#include "platform/ui/Guard.h"
#include "reports/KardexReports.h"
#include "reports/ReportChoices.h"
#include "reports/ui/TFrmInformeKardexCostos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Starts at today's date and offers a calendar popup.
QDateEdit* dateField(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

QLineEdit* textField(const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TFrmInformeKardex::TFrmInformeKardex(const ui::WindowContext& context, InventoryReportServices& services,
                                     QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), services_(services), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformeKardex"));
    setWindowTitle(QStringLiteral("KARDEX"));
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    ui::guard(this, [&] {
        for (const CompanyChoice& c : companyChoices(context_.inventory))
            company_->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
    });
    from_ = dateField("edtFechaI", this);
    to_ = dateField("edtFechaF", this);
    firstItem_ = textField("edtProductoI", QStringLiteral("1"), this);
    // The item range starts as 1 through 9999999.
    lastItem_ = textField("edtProductoF", QStringLiteral("9999999"), this);
    firstNit_ = textField("edtNitI", QStringLiteral("1"), this);
    lastNit_ = textField("edtNitF", QStringLiteral("1"), this);
    paymentAccount_ = textField("edtCtaPago", QStringLiteral("24350505"), this);
    // Typing the first item copies it into the last: one item is the usual kardex.
    connect(firstItem_, &QLineEdit::textEdited, lastItem_, &QLineEdit::setText);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa"), company_);
    form->addRow(QStringLiteral("Fecha Inicial Movimiento"), from_);
    form->addRow(QStringLiteral("Fecha Final Movimiento"), to_);
    form->addRow(QStringLiteral("Producto Inicial : "), firstItem_);
    form->addRow(QStringLiteral("Producto Final : "), lastItem_);
    form->addRow(QStringLiteral("Nit Inicial"), firstNit_);
    form->addRow(QStringLiteral("Nit Final"), lastNit_);
    form->addRow(QStringLiteral("Cta. Pago"), paymentAccount_);

    auto* buttons = new QGridLayout;
    // Each grid button is made non-auto-default and connected with this dialog as context. `slot`
    // may be any callable that takes no arguments.
    const auto button = [&](const char* name, const QString& caption, int row, int column, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, row, column);
    };
    button("btnImprimir", QStringLiteral("Imprimir"), 0, 0, [this] { print(names::kKardex); });
    button("btnSubproductos", QStringLiteral("Imprimir Subproductos"), 0, 1,
           [this] { print(names::kKardexSubItems); });
    button("btnCostoVentas", QStringLiteral("Informe de Costo de Ventas"), 0, 2, [this] { averageCost(); });
    // Turns a services member into a slot that runs it only when selection succeeds. The member's
    // bool result is dropped.
    const auto callPoint = [this](bool (InventoryReportServices::*call)(const KardexSelection&, QWidget*)) {
        return [this, call] {
            if (const auto s = selection()) (services_.*call)(*s, this);
        };
    };
    // The statement is per seller: both NITs must name one.
    button("btnExtracto", QStringLiteral("Imprimir Extracto"), 1, 0, [this, callPoint] {
        for (QLineEdit* nit : {firstNit_, lastNit_}) {
            bool ok = false;
            // The negated test also fails for NaN. An empty field or text such as "abc" sets ok to
            // false, and "0" or "0.5" falls below 1, so each of these gives the warning. A value
            // such as "900123" passes.
            if (!(nit->text().trimmed().toDouble(&ok) >= 1) || !ok) {
                ui::Messages::current().warning(this, QStringLiteral("Ingrese Nit"));
                nit->setFocus();
                return;
            }
        }
        // The statement also needs a valid selection, so a bad item code is told only after both
        // NITs have passed.
        callPoint (&InventoryReportServices::statement)();
    });
    button("btnComisiones", QStringLiteral("Pago de Comisiones"), 1, 1,
           callPoint(&InventoryReportServices::commissions));
    button("btnKardex", QStringLiteral("Kardex"), 1, 2,
           callPoint(&InventoryReportServices::spreadsheetKardex));
    button("btnSalir", QStringLiteral("&Salir"), 2, 2, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The NITs are taken as trimmed text without any check. Only the item codes are validated, first
// before last, and the first bad one gets the warning and the focus.
std::optional<KardexSelection> TFrmInformeKardex::selection() {
    KardexSelection s;
    s.empresa = company_->currentData().toString();
    s.desde = from_->date();
    s.hasta = to_->date();
    s.nitInicial = firstNit_->text().trimmed();
    s.nitFinal = lastNit_->text().trimmed();
    const std::pair<QLineEdit*, const char*> items[] = {{firstItem_, "Producto Inicial"},
                                                        {lastItem_, "Producto Final"}};
    for (const auto& [edit, caption] : items) {
        if (!itemNumber(edit->text())) {
            ui::Messages::current().warning(this, QStringLiteral("%1 debe ser un número entero: %2")
                                                      .arg(QString::fromLatin1(caption), edit->text()));
            edit->setFocus();
            return std::nullopt;
        }
    }
    // itemNumber runs again on text the loop has just accepted, so dereferencing the result is
    // sound.
    s.productoInicial = *itemNumber(firstItem_->text());
    s.productoFinal = *itemNumber(lastItem_->text());
    return s;
}

void TFrmInformeKardex::print(const QString& report) {
    const auto s = selection();
    if (!s) return;
    // Only the company, period and item range reach the report; the NITs stay in the selection for
    // the services.
    const QVariantMap parameters = {{QStringLiteral("EMPRESA"), s->empresa},
                                    {QStringLiteral("FECHAI"), s->desde},
                                    {QStringLiteral("FECHAF"), s->hasta},
                                    {QStringLiteral("PRODUCTOI"), s->productoInicial},
                                    {QStringLiteral("PRODUCTOF"), s->productoFinal}};
    if (auto data = prepareReport(context_, report, parameters, this)) output_(std::move(data), this);
}

void TFrmInformeKardex::averageCost() {
    const auto s = selection();
    if (!s) return;
    // The cost window runs modally on the stack and shares services_. It receives the company and
    // the dates but not the item range.
    TFrmInformeKardexCostos window(context_, services_, s->empresa, s->desde, s->hasta, this);
    window.exec();
}

} // namespace reports
