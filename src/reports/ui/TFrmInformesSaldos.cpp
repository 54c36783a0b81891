/*
 * Two balance dialogs share file-local helpers. companyBox fills a company combo whose item data
 * is the company code, and stores the same rows in the dialog's vector, so combo index i matches
 * companies_[i]. It also keeps a label showing that company's cut-off date.
 * TFrmInformesSaldos::print turns the item range, valuation and order into parameters for one of
 * three named reports, and can write a spreadsheet copy of the sub-group report before output.
 * TFrmInformesSaldosGr does the same in one lambda for a group range. Both send FECHACORTE only
 * when the selected company has a valid cut-off date.
 */
#include "reports/ui/TFrmInformesSaldos.h"

#include "platform/numbers/Format.h"
#include "platform/report/XlsxExport.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Guard.h"
#include "reports/BalanceReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

const QString kCaption = QStringLiteral("MOVIMIENTO DE ALMACEN");

// The companies vector is filled through the reference so the dialog keeps it. The label lambda
// captures that vector by reference, so it reads the dialog's copy each time the selection
// changes.
QComboBox* companyBox(const ui::WindowContext& context, std::vector<CompanyChoice>& companies, QLabel* cutOff,
                      QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbEmpresa"));
    ui::guard(parent, [&] { companies = companyChoices(context.inventory); });
    for (const CompanyChoice& c : companies)
        box->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
    // The bounds check covers index -1, which is what an empty combo reports; in that case the
    // label is cleared.
    const auto show = [&companies, cutOff](int i) {
        cutOff->setText(
            i >= 0 && i < int(companies.size())
                ? numbers::formatDate(companies[size_t(i)].fechaCorte, QStringLiteral("dd/mm/yyyy"))
                : QString());
    };
    QObject::connect(box, &QComboBox::currentIndexChanged, parent, show);
    // Adding the first item already made index 0 current before the connection existed, so the
    // label is filled once by hand.
    show(box->currentIndex());
    return box;
}

QLineEdit* field(const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Turning off auto-default keeps a focused button from becoming the dialog default that Enter
    // would trigger.
    b->setAutoDefault(false);
    return b;
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// Both item fields as whole numbers, or nothing after telling which one is not.
bool itemRange(QWidget* parent, QLineEdit* first, QLineEdit* last, QVariantMap& parameters) {
    // The fields are checked in order, so when both are bad only "Inicial" is reported and
    // focused. For example, a first field of "12a" warns about it and returns false with the map
    // untouched.
    const std::pair<QLineEdit*, const char*> items[] = {{first, "Inicial"}, {last, "Final"}};
    for (const auto& [edit, caption] : items)
        if (!itemNumber(edit->text())) {
            ui::Messages::current().warning(parent,
                                            QStringLiteral("El producto %1 debe ser un número entero: %2")
                                                .arg(QString::fromLatin1(caption), edit->text()));
            edit->setFocus();
            return false;
        }
    // Both texts are parsed a second time here; the loop above has already shown that both
    // succeed.
    parameters.insert(QStringLiteral("PRODUCTOI"), *itemNumber(first->text()));
    parameters.insert(QStringLiteral("PRODUCTOF"), *itemNumber(last->text()));
    return true;
}

} // namespace

TFrmInformesSaldos::TFrmInformesSaldos(const ui::WindowContext& context, QWidget* parent, ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)),
      sheetPath_(QDir::temp().filePath(QStringLiteral("SaldosGruposSubgrupos.xlsx"))) {
    setObjectName(QStringLiteral("TFrmInformesSaldos"));
    setWindowTitle(kCaption);
    cutOff_ = new QLabel(this);
    cutOff_->setObjectName(QStringLiteral("lblFechaCorte"));
    company_ = companyBox(context_, companies_, cutOff_, this);
    first_ = field("edtInicial", QStringLiteral("1"), this);
    last_ = field("edtFinal", QStringLiteral("9999999"), this);

    auto* order = new QGroupBox(QStringLiteral("Orden"), this);
    alphabetic_ = radio("rbAlfabetico", QStringLiteral("Alfabetico"), order);
    auto* numeric = radio("rbNumerico", QStringLiteral("Númerico"), order);
    // Alphabetic order is the starting choice, so print() sends "A" until the numeric button is
    // chosen.
    alphabetic_->setChecked(true);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(alphabetic_);
    orderLayout->addWidget(numeric);

    auto* value = new QGroupBox(QStringLiteral("Orden"), this);
    average_ = radio("rbPromedio", QStringLiteral("Promedio"), value);
    salePrice_ = radio("rbPrecioVenta", QStringLiteral("Precio Venta"), value);
    purchasePrice_ = radio("rbPrecioCompra", QStringLiteral("Precio Compra"), value);
    auto* none = radio("rbSinValor", QStringLiteral("Sin Valor"), value);
    // The "Sin Valor" button has no member: print() sends "S" whenever none of the other three is
    // checked.
    average_->setChecked(true);
    auto* valueLayout = new QVBoxLayout(value);
    for (QRadioButton* r : {average_, salePrice_, purchasePrice_, none})
        valueLayout->addWidget(r);

    excel_ = new QCheckBox(QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("chkExcel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Fecha Corte"), cutOff_);
    form->addRow(QStringLiteral("Inicial"), first_);
    form->addRow(QStringLiteral("Final"), last_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(order);
    choices->addWidget(value);
    choices->addWidget(excel_);

    auto* continuous = button("btnContinuo", QStringLiteral("&Imprimir Continuo"), this);
    auto* grouped = button("btnGyS", QStringLiteral("&Imprimir G y S"), this);
    auto* suppliers = button("btnProveedor", QStringLiteral("Productos Proveedor"), this);
    auto* quit = button("btnSalir", QStringLiteral("&Salir"), this);
    // All three print buttons share print(); the report name decides which extra parameters are
    // added.
    connect(continuous, &QPushButton::clicked, this, [this] { print(names::kBalances); });
    connect(grouped, &QPushButton::clicked, this, [this] { print(names::kBalancesBySubGroup); });
    connect(suppliers, &QPushButton::clicked, this, [this] { print(names::kItemsBySupplier); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {continuous, grouped, suppliers, quit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addLayout(buttons);
}

void TFrmInformesSaldos::print(const QString& report) {
    // EMPRESA is the combo's item data, meaning the company code, not the text shown.
    QVariantMap parameters = {{QStringLiteral("EMPRESA"), company_->currentData().toString()}};
    if (!itemRange(this, first_, last_, parameters)) return;
    // The supplier report gets neither VALOR nor FECHACORTE; only the two balance reports receive
    // them.
    if (report != names::kItemsBySupplier) {
        // Valuation maps to one letter: average gives "P", sale price "V", purchase price "C", and
        // anything else "S".
        parameters.insert(QStringLiteral("VALOR"), average_->isChecked()         ? QStringLiteral("P")
                                                   : salePrice_->isChecked()     ? QStringLiteral("V")
                                                   : purchasePrice_->isChecked() ? QStringLiteral("C")
                                                                                 : QStringLiteral("S"));
        const int i = company_->currentIndex();
        // The index check guards against an empty combo. An invalid cut-off date leaves FECHACORTE
        // out rather than sending an empty string.
        if (i >= 0 && i < int(companies_.size()) && companies_[size_t(i)].fechaCorte.isValid())
            parameters.insert(QStringLiteral("FECHACORTE"),
                              companies_[size_t(i)].fechaCorte.toString(Qt::ISODate));
    }
    // Only the continuous list gets ORDEN; the grouped and supplier reports ignore the order
    // buttons.
    if (report == names::kBalances)
        parameters.insert(QStringLiteral("ORDEN"),
                          alphabetic_->isChecked() ? QStringLiteral("A") : QStringLiteral("#"));
    // The data is prepared once, so the spreadsheet copy and the printout come from the same
    // result.
    auto data = prepareReport(context_, report, parameters, this);
    if (!data) return;
    if (report == names::kBalancesBySubGroup && excel_->isChecked()) {
        // A copy that cannot be made clears the box; the printout goes on.
        try {
            sheet::Workbook book;
            // The whole prepared report goes into the first sheet of a new workbook, which is
            // saved to sheetPath_ and shown. Only SheetError is caught here.
            report::XlsxExport::fill(*data, book.firstSheet());
            sheet::saveAndShow(book, sheetPath_);
        } catch (const sheet::SheetError& e) {
            excel_->setChecked(false);
            ui::Messages::current().warning(this, QString::fromUtf8(e.what()));
        }
    }
    // The data is moved into the output only after the copy has been written from it.
    output_(std::move(data), this);
}

TFrmInformesSaldosGr::TFrmInformesSaldosGr(const ui::WindowContext& context, QWidget* parent,
                                           ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformesSaldosGr"));
    setWindowTitle(kCaption);
    cutOff_ = new QLabel(this);
    cutOff_->setObjectName(QStringLiteral("lblFechaCorte"));
    company_ = companyBox(context_, companies_, cutOff_, this);
    // The group range starts at A to Z, and the window has no order or valuation choice.
    first_ = field("edtGrupoI", QStringLiteral("A"), this);
    last_ = field("edtGrupoF", QStringLiteral("Z"), this);
    auto* groups = button("btnGrupos", QStringLiteral("&Imprimir Grupos"), this);
    auto* quit = button("btnSalir", QStringLiteral("&Salir"), this);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(groups, &QPushButton::clicked, this, [this] {
        // Group bounds are trimmed text, sent as typed, with no check.
        QVariantMap parameters = {{QStringLiteral("EMPRESA"), company_->currentData().toString()},
                                  {QStringLiteral("GRUPOI"), first_->text().trimmed()},
                                  {QStringLiteral("GRUPOF"), last_->text().trimmed()}};
        const int i = company_->currentIndex();
        // This is the same cut-off rule as print(): FECHACORTE is sent only for an in-range index
        // with a valid date.
        if (i >= 0 && i < int(companies_.size()) && companies_[size_t(i)].fechaCorte.isValid())
            parameters.insert(QStringLiteral("FECHACORTE"),
                              companies_[size_t(i)].fechaCorte.toString(Qt::ISODate));
        // An empty result from prepareReport skips the output.
        if (auto data = prepareReport(context_, names::kBalancesByGroup, parameters, this))
            output_(std::move(data), this);
    });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Fecha Corte"), cutOff_);
    form->addRow(QStringLiteral("Grupo Inicial"), first_);
    form->addRow(QStringLiteral("Grupo Final"), last_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(groups);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

} // namespace reports
