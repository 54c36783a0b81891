/*
 * A dialog that builds its own widgets and then serves three actions. validate reads the item
 * range and the checked column captions, runs ItemSelection and shows the result in the grid.
 * copyToSheet reuses the stored selection_ to fill a workbook, after validating first if that has
 * not happened yet. print sends the range, the order and a price choice to one of two item list
 * reports found in the report registry. output_ and show_ can be supplied by the caller; when they
 * are empty, the constructor fills them with defaults that show a report dialog or open a sheet.
 */
#include "master/ui/TFrmALM007Reportes.h"

#include "master/reports/ItemListReports.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ui/TFrmInforme.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace master {

namespace {

// autoDefault is turned off so that no button becomes the dialog's default, which pressing Enter
// in a range box would otherwise trigger.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmALM007Reportes::TFrmALM007Reportes(const ui::WindowContext& context, QWidget* parent, Output output,
                                       ShowSheet show)
    : QDialog(parent), context_(context), output_(std::move(output)), show_(std::move(show)) {
    setObjectName(QStringLiteral("TFrmALM007Reportes"));
    setWindowTitle(QStringLiteral("Excel Movimiento"));
    // With no Output given, each report is shown in a modal TFrmInforme.
    if (!output_)
        output_ = [](std::shared_ptr<const report::ReportData> data, QWidget* p) {
            report::TFrmInforme dialog(std::move(data), p);
            dialog.exec();
        };
    // With no ShowSheet given, the workbook is saved as Productos.xlsx in the temporary directory
    // and opened from there.
    if (!show_)
        show_ = [](sheet::Workbook& book) {
            sheet::saveAndShow(book, QDir::temp().filePath(QStringLiteral("Productos.xlsx")));
        };

    auto* columns = new QGroupBox(QStringLiteral("Datos a Exportar"), this);
    auto* columnsLayout = new QGridLayout(columns);
    int i = 0;
    // Choices are laid out four to a row, so the sixth choice (i = 5) lands in row 1, column 1.
    // The object name is the caption without spaces or percent signs, so a caption "Costo Unit %"
    // would give "chkCostoUnit".
    for (const ItemColumnChoice& c : itemColumnChoices()) {
        auto* box = new QCheckBox(c.caption, columns);
        box->setObjectName(QStringLiteral("chk") +
                           QString(c.caption).remove(QLatin1Char(' ')).remove(QLatin1Char('%')));
        columnsLayout->addWidget(box, i / 4, i % 4);
        boxes_.push_back(box);
        ++i;
    }
    // The prices box takes the next free cell after the last choice. It is kept out of boxes_, so
    // it never adds a caption to the request.
    prices_ = new QCheckBox(QStringLiteral("Precios"), columns);
    prices_->setObjectName(QStringLiteral("chkPrecios"));
    columnsLayout->addWidget(prices_, i / 4, i % 4);

    auto* items = new QGroupBox(QStringLiteral("Productos"), this);
    auto* validateButton = button("btnValidar", QStringLiteral("Validar"), items);
    auto* copy = button("btnCopiar", QStringLiteral("Copiar a Excel"), items);
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(validateButton);
    itemsLayout->addWidget(copy);

    auto* printing = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* byGroup = button("btnGrupo", QStringLiteral("&Grupo"), printing);
    byGroup->setToolTip(QStringLiteral("Imprimir Por grupos"));
    auto* byItem = button("btnProducto", QStringLiteral("&Producto"), printing);
    byItem->setToolTip(QStringLiteral("Imprimir orden de Producto"));
    // The defaults 1 and 999999999 span every item number those fields would normally take.
    from_ = new QLineEdit(QStringLiteral("1"), printing);
    from_->setObjectName(QStringLiteral("edtDesde"));
    to_ = new QLineEdit(QStringLiteral("999999999"), printing);
    to_->setObjectName(QStringLiteral("edtHasta"));
    auto* order = new QGroupBox(QStringLiteral("Orden"), printing);
    alphabetic_ = new QRadioButton(QStringLiteral("Alfabetico"), order);
    alphabetic_->setObjectName(QStringLiteral("rbAlfabetico"));
    auto* numeric = new QRadioButton(QStringLiteral("Númerico"), order);
    numeric->setObjectName(QStringLiteral("rbNumerico"));
    // Numeric order is the starting choice, so the request is alphabetic only when that radio
    // button is checked.
    numeric->setChecked(true);
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(alphabetic_);
    orderLayout->addWidget(numeric);
    auto* printLayout = new QFormLayout(printing);
    auto* printButtons = new QHBoxLayout;
    printButtons->addWidget(byGroup);
    printButtons->addWidget(byItem);
    printLayout->addRow(printButtons);
    printLayout->addRow(QStringLiteral("Registro Inicial del Informe"), from_);
    printLayout->addRow(QStringLiteral("Registro Final del Informe"), to_);
    printLayout->addRow(order);

    model_ = new QStandardItemModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdSeleccion"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    status_ = new QLabel(QStringLiteral("Proceso"), this);
    status_->setObjectName(QStringLiteral("lblProceso"));

    auto* top = new QHBoxLayout;
    top->addWidget(columns, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(items);
    side->addWidget(printing);
    top->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    resize(1000, 600);

    connect(validateButton, &QPushButton::clicked, this, &TFrmALM007Reportes::validate);
    connect(copy, &QPushButton::clicked, this, &TFrmALM007Reportes::copyToSheet);
    connect(byGroup, &QPushButton::clicked, this, [this] { print(true); });
    connect(byItem, &QPushButton::clicked, this, [this] { print(false); });
}

// Each field must parse as a number with no fractional part; "12.5" fails the comparison with its
// truncation. On failure the field gets a warning and focus, and from and to are left untouched.
// Nothing checks that from is no greater than to.
bool TFrmALM007Reportes::range(qint64& from, qint64& to) {
    const std::pair<QLineEdit*, const char*> fields[] = {{from_, "Registro Inicial del Informe"},
                                                         {to_, "Registro Final del Informe"}};
    for (const auto& [edit, caption] : fields) {
        const auto n = numbers::parseNumber(edit->text());
        if (!n || *n != qint64(*n)) {
            ui::Messages::current().warning(this, QStringLiteral("%1 debe ser un número entero: %2")
                                                      .arg(QString::fromLatin1(caption), edit->text()));
            edit->setFocus();
            return false;
        }
    }
    // Both texts have already passed the check above, so dereferencing the parse results here is
    // valid.
    from = qint64(*numbers::parseNumber(from_->text()));
    to = qint64(*numbers::parseNumber(to_->text()));
    return true;
}

void TFrmALM007Reportes::validate() {
    ItemSelectionRequest request;
    if (!range(request.from, request.to)) return;
    // Captions are collected in the order of boxes_, which is the order of itemColumnChoices().
    for (QCheckBox* box : boxes_)
        if (box->isChecked()) request.captions << box->text();
    request.alphabetic = alphabetic_->isChecked();
    ui::guard(this, [&] {
        const ui::WaitCursor wait;
        // selection_ is replaced only if run returns. If it throws, the previous selection and the
        // grid stay as they were.
        selection_ = ItemSelection::run(context_.inventory, request);
        // The model is cleared and rebuilt each time, with headers taken from the selection's own
        // column names.
        model_->clear();
        model_->setHorizontalHeaderLabels(selection_.columns);
        for (const auto& values : selection_.rows) {
            QList<QStandardItem*> row;
            for (const QVariant& v : values)
                row << new QStandardItem(numbers::formatValue(v).trimmed());
            model_->appendRow(row);
        }
        // This flag is reached only after the grid is filled, so a failed run never marks the
        // dialog as validated.
        validated_ = true;
        status_->setText(QStringLiteral("%1 productos").arg(selection_.rows.size()));
    });
}

void TFrmALM007Reportes::copyToSheet() {
    // The first copy validates on its own. The second test stops the copy if that validation
    // failed. Once validated, later copies reuse selection_ even if the checkboxes have changed
    // since.
    if (!validated_) validate();
    if (!validated_) return;
    ui::guard(this, [&] {
        const ui::WaitCursor wait;
        qint64 from = 0, to = 0;
        if (!range(from, to)) return;
        std::map<qint64, std::vector<SalePrice>> prices;
        // Prices are fetched only when the box is checked; otherwise fill receives a null pointer
        // instead of the map.
        if (prices_->isChecked()) prices = ItemSelection::prices(context_.inventory, from, to);
        sheet::Workbook book;
        ItemSelection::fill(selection_, prices_->isChecked() ? &prices : nullptr, book.firstSheet());
        // SheetError is reported here and skips the closing status text. Any other exception is
        // left to the surrounding guard.
        try {
            show_(book);
        } catch (const sheet::SheetError& e) {
            ui::Messages::current().error(this, QString::fromUtf8(e.what()));
            return;
        }
        status_->setText(QStringLiteral("Termino la Preparacion"));
    });
}

void TFrmALM007Reportes::print(bool byGroup) {
    qint64 from = 0, to = 0;
    if (!range(from, to)) return;
    // The answer to this question becomes PRECIOS "S" or "N" in the report parameters.
    const bool withPrices = ui::Messages::current().confirm(
        this, QStringLiteral(" Necesita el Reporte con Precios ó Valor unitario "));
    const QVariantMap parameters = {
        {QStringLiteral("PRODUCTOI"), from},
        {QStringLiteral("PRODUCTOF"), to},
        {QStringLiteral("ORDEN"), alphabetic_->isChecked() ? QStringLiteral("A") : QStringLiteral("#")},
        {QStringLiteral("PRECIOS"), withPrices ? QStringLiteral("S") : QStringLiteral("N")}};
    ui::guard(this, [&] {
        // The group button chooses the by-group list and the item button the plain list. A name
        // missing from the registry raises a Refusal instead of reaching output_.
        const QString name = byGroup ? lists::kItemsByGroup.name() : lists::kItems.name();
        const auto definition = context_.reports.find(name);
        if (!definition) throw db::Refusal(QStringLiteral("El informe %1 no está disponible").arg(name));
        report::DataPass::Options options;
        options.parameters = parameters;
        output_(report::DataPass::run(definition, context_.inventory, options), this);
    });
}

} // namespace master
