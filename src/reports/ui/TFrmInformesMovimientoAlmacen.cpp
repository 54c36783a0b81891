/*
 * Two warehouse movement dialogs share the local field builders. TFrmInformesMovimientoAlmacen
 * collects a company, a document type, document and nit bounds, a period and a listing order. Each
 * of its buttons calls run with a report name; run asks parameters for the map that report needs.
 * It then either prepares the report and gives it to the print callback, or opens a sheet window
 * that receives the copy callback. TFrmInformesMovimientoDiarioAlmacen only asks for a company and
 * a period and prints the daily journal.
 */
#include "reports/ui/TFrmInformesMovimientoAlmacen.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "reports/MovementListReports.h"
#include "reports/ui/TFrmMovimientoExcel.h"
#include "reports/ui/TFrmMovimientoExcelP.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

const QString kCaption = QStringLiteral("MOVIMIENTO DE ALMACEN");

// Date fields open a calendar popup and display days, months and four-digit years in the
// dd/MM/yyyy pattern.
QDateEdit* dateField(const char* name, const QDate& date, QWidget* parent) {
    auto* edit = new QDateEdit(date, parent);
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

// Each item shows the company code, two spaces and the name, and carries the bare code as item
// data, which the dialogs read as EMPRESA; loading runs inside ui::guard with the dialog as
// parent.
QComboBox* companyBox(const ui::WindowContext& context, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbEmpresa"));
    ui::guard(parent, [&] {
        for (const CompanyChoice& c : companyChoices(context.inventory))
            box->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
    });
    return box;
}

// A typed number, or nothing after telling which field does not hold one.
std::optional<double> number(QLineEdit* edit, const QString& caption, QWidget* parent) {
    // Parses the trimmed text as a double, so " 12 " gives 12; on failure the warning quotes the
    // untrimmed text, and focus moves to the field so the user can correct it.
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    if (ok) return v;
    ui::Messages::current().warning(parent,
                                    QStringLiteral("%1 debe ser un número: %2").arg(caption, edit->text()));
    edit->setFocus();
    return std::nullopt;
}

} // namespace

TFrmInformesMovimientoAlmacen::TFrmInformesMovimientoAlmacen(const ui::WindowContext& context,
                                                             QWidget* parent, ReportOutput print,
                                                             ReportOutput copy)
    : QDialog(parent), context_(context), print_(std::move(print)), copy_(std::move(copy)) {
    setObjectName(QStringLiteral("TFrmInformesMovimientoAlmacen"));
    setWindowTitle(kCaption);
    company_ = companyBox(context_, this);
    auto* types = new QGroupBox(QStringLiteral("Documento"), this);
    auto* typesLayout = new QVBoxLayout(types);
    type_ = new QButtonGroup(this);
    ui::guard(this, [&] { types_ = documentTypeChoices(context_.inventory); });
    // Button ids are indexes into types_, the first type starts checked, and documentType maps the
    // checked id back to its code.
    for (int i = 0; i < int(types_.size()); ++i) {
        auto* radio = new QRadioButton(types_[size_t(i)].nombre, types);
        radio->setObjectName(QStringLiteral("rbTipo%1").arg(i));
        type_->addButton(radio, i);
        typesLayout->addWidget(radio);
        if (i == 0) radio->setChecked(true);
    }
    firstDoc_ = textField("edtDocI", QStringLiteral("1"), this);
    lastDoc_ = textField("edtDocF", QStringLiteral("1"), this);
    firstNit_ = textField("edtNitI", QStringLiteral("1"), this);
    lastNit_ = textField("edtNitF", QStringLiteral("1"), this);
    // The period defaults to the last thirty days ending today.
    from_ = dateField("edtFechaI", QDate::currentDate().addDays(-30), this);
    to_ = dateField("edtFechaF", QDate::currentDate(), this);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cmbOrden"));
    // The item data, C, F or O, is what parameters sends as ORDEN for the document reports.
    order_->addItem(QStringLiteral("Consecutivo"), QStringLiteral("C"));
    order_->addItem(QStringLiteral("Fecha"), QStringLiteral("F"));
    order_->addItem(QStringLiteral("Orden Compra"), QStringLiteral("O"));
    pageBreak_ = new QCheckBox(QStringLiteral("Rompimiento de pàgina por Documento"), this);
    pageBreak_->setObjectName(QStringLiteral("chkRompimiento"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Doc Inicial"), firstDoc_);
    form->addRow(QStringLiteral("Doc Final"), lastDoc_);
    form->addRow(QStringLiteral("Nit :"), firstNit_);
    form->addRow(QString(), lastNit_);
    form->addRow(QStringLiteral("Fecha Inicial"), from_);
    form->addRow(QStringLiteral("Fecha Final"), to_);
    form->addRow(QStringLiteral("Orden Listado"), order_);
    form->addRow(QString(), pageBreak_);

    auto* buttons = new QGridLayout;
    // autoDefault is switched off so Enter in a field does not press a report button; each button
    // is placed in the grid at the given row and column.
    const auto button = [&](const char* name, const QString& caption, int row, int column, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, row, column);
    };
    // Row 0 prints through prepareReport (sheet false); row 1 opens sheet windows (sheet true),
    // with Salir in the last cell.
    button("btnContinuo", QStringLiteral("&Dcto Continuo"), 0, 0,
           [this] { run(names::kMovementDocuments, false); });
    button("btnPorNit", QStringLiteral("Por Nit"), 0, 1, [this] { run(names::kReprintByNit, false); });
    button("btnBaseIva", QStringLiteral("Base Iva"), 0, 2, [this] { run(names::kVatBases, false); });
    button("btnRetencion", QStringLiteral("Retención"), 0, 3, [this] { run(names::kWithholdings, false); });
    button("btnListar", QStringLiteral("&Listar"), 1, 0, [this] { run(names::kMovementLines, true); });
    button("btnConsolidadoProductos", QStringLiteral("Consolidado por Productos"), 1, 1,
           [this] { run(names::kConsolidatedItems, true); });
    button("btnConsolidadoNit", QStringLiteral("Consolidado por Tipo Documento y Nit"), 1, 2,
           [this] { run(names::kConsolidatedNits, true); });
    button("btnSalir", QStringLiteral("&Salir"), 1, 3, [this] { reject(); });

    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(types);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QString TFrmInformesMovimientoAlmacen::documentType() const {
    const int i = type_->checkedId();
    // An empty string when no type is checked, as happens when no types were loaded.
    return i >= 0 && i < int(types_.size()) ? types_[size_t(i)].documento : QString();
}

std::optional<QVariantMap> TFrmInformesMovimientoAlmacen::parameters(const QString& report) {
    QVariantMap p = {{QStringLiteral("EMPRESA"), company_->currentData().toString()},
                     {QStringLiteral("DOCUMENTO"), documentType()}};
    // The two document reports take document bounds and the order and return before the dates are
    // added, so their maps carry no FECHAI or FECHAF.
    if (report == QLatin1String(names::kMovementDocuments) ||
        report == QLatin1String(names::kMovementLines)) {
        const auto first = number(firstDoc_, QStringLiteral("Doc Inicial"), this);
        if (!first) return std::nullopt;
        const auto last = number(lastDoc_, QStringLiteral("Doc Final"), this);
        if (!last) return std::nullopt;
        // The parsed doubles are truncated to whole numbers, so 12.9 is sent as 12; the order is
        // the combo's current data.
        p.insert(QStringLiteral("DOCI"), qint64(*first));
        p.insert(QStringLiteral("DOCF"), qint64(*last));
        p.insert(QStringLiteral("ORDEN"), order_->currentData());
        return p;
    }
    // Nit bounds are checked and sent as doubles only for the reprint by nit; every other report
    // gets just company, type and dates.
    if (report == QLatin1String(names::kReprintByNit)) {
        const auto first = number(firstNit_, QStringLiteral("Nit Inicial"), this);
        if (!first) return std::nullopt;
        const auto last = number(lastNit_, QStringLiteral("Nit Final"), this);
        if (!last) return std::nullopt;
        p.insert(QStringLiteral("NITI"), *first);
        p.insert(QStringLiteral("NITF"), *last);
    }
    p.insert(QStringLiteral("FECHAI"), from_->date());
    p.insert(QStringLiteral("FECHAF"), to_->date());
    return p;
}

void TFrmInformesMovimientoAlmacen::run(const QString& report, bool sheet) {
    const auto p = parameters(report);
    if (!p) return;
    // Sheet reports go to openSheet and never reach prepareReport or the print callback.
    if (sheet) {
        openSheet(report, *p);
        return;
    }
    auto data = prepareReport(context_, report, *p, this);
    // An empty result from prepareReport stops here without calling print_.
    if (!data) return;
    print_(std::move(data), this);
}

void TFrmInformesMovimientoAlmacen::openSheet(const QString& report, const QVariantMap& p) {
    // Each sheet window reads its rows into its grid and copies them when asked.
    std::unique_ptr<MovementSheetWindow> window;
    // Any report other than the movement lines or the consolidated items, including the
    // consolidated by nit, gets TFrmMovimientoExcelPNit.
    if (report == QLatin1String(names::kMovementLines))
        window = std::make_unique<TFrmMovimientoExcel>(context_, p, this, copy_);
    else if (report == QLatin1String(names::kConsolidatedItems))
        window = std::make_unique<TFrmMovimientoExcelP>(context_, p, this, copy_);
    else
        window = std::make_unique<TFrmMovimientoExcelPNit>(context_, p, this, copy_);
    // exec blocks until the sheet closes; the unique_ptr then deletes the window when openSheet
    // returns.
    window->exec();
}

TFrmInformesMovimientoDiarioAlmacen::TFrmInformesMovimientoDiarioAlmacen(const ui::WindowContext& context,
                                                                         QWidget* parent, ReportOutput print)
    : QDialog(parent), context_(context), print_(std::move(print)) {
    setObjectName(QStringLiteral("TFrmInformesMovimientoDiarioAlmacen"));
    setWindowTitle(kCaption);
    company_ = companyBox(context_, this);
    // Unlike the movement dialog, both dates default to today.
    from_ = dateField("edtFechaI", QDate::currentDate(), this);
    to_ = dateField("edtFechaF", QDate::currentDate(), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa :"), company_);
    form->addRow(QStringLiteral("Fecha Inicial"), from_);
    form->addRow(QStringLiteral("Fecha Final"), to_);
    auto* print_button = new QPushButton(QStringLiteral("&Imprimir"), this);
    print_button->setObjectName(QStringLiteral("btnImprimir"));
    auto* quit = new QPushButton(QStringLiteral("&Salir"), this);
    quit->setObjectName(QStringLiteral("btnSalir"));
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(print_button, &QPushButton::clicked, this, [this] {
        const QVariantMap p = {{QStringLiteral("EMPRESA"), company_->currentData().toString()},
                               {QStringLiteral("FECHAI"), from_->date()},
                               {QStringLiteral("FECHAF"), to_->date()}};
        // The map holds only company and period; nothing is printed when prepareReport yields no
        // data.
        if (auto data = prepareReport(context_, names::kDailyJournal, p, this)) print_(std::move(data), this);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_button);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

} // namespace reports
