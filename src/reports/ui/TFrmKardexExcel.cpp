/*
 * The "Excel Movimiento" dialog starts from a KardexSelection, showing its company, its dates as
 * text and its item range. validate() parses the item range and refills the read-only grid from
 * itemChoices. It runs at the end of construction and again before every copy, so a copy always
 * goes with a fresh list. copy() passes the raw field texts to one of two sheet reports. It hands
 * the prepared data to the injected output, or to sheetCopy with a file named after the report.
 * The status label changes to "Termino la Preparacion" only after the output returns.
 */
#include "reports/ui/TFrmKardexExcel.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "reports/KardexSheetReports.h"
#include "reports/ReportChoices.h"
#include "reports/ui/SheetCopy.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {

TFrmKardexExcel::TFrmKardexExcel(const ui::WindowContext& context, const KardexSelection& selection,
                                 QWidget* parent, ReportOutput sheetOutput)
    : QDialog(parent), context_(context), copy_(std::move(sheetOutput)) {
    setObjectName(QStringLiteral("TFrmKardexExcel"));
    setWindowTitle(QStringLiteral("Excel Movimiento"));
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    ui::guard(this, [&] {
        for (const CompanyChoice& c : companyChoices(context_.inventory))
            company_->addItem(c.nombre, c.empresa);
    });
    // findData gives -1 when the selection's company is not listed, and max turns that into the
    // first company.
    company_->setCurrentIndex(std::max(0, company_->findData(selection.empresa)));
    const auto field = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    // An invalid selection date turns into an empty field, which the report then reports when
    // copying.
    from_ = field("edtFechaI", selection.desde.toString(QStringLiteral("dd/MM/yyyy")));
    to_ = field("edtFechaF", selection.hasta.toString(QStringLiteral("dd/MM/yyyy")));
    firstItem_ = field("edtProductoI", QString::number(selection.productoInicial));
    lastItem_ = field("edtProductoF", QString::number(selection.productoFinal));
    items_ = new QTableWidget(this);
    items_->setObjectName(QStringLiteral("grdProductos"));
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    status_ = new QLabel(QStringLiteral("Proceso"), this);
    status_->setObjectName(QStringLiteral("lblProceso"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa"), company_);
    form->addRow(QStringLiteral("Fecha Inicial :"), from_);
    form->addRow(QStringLiteral("Fecha Final :"), to_);
    form->addRow(QStringLiteral("Producto Inicial : "), firstItem_);
    form->addRow(QStringLiteral("Producto Final : "), lastItem_);
    auto* buttons = new QHBoxLayout;
    // The helper connects each button and adds it to the row in call order. It also turns off
    // auto-default so Enter in a field does not press a button.
    const auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("btnValidar", QStringLiteral("Validar Informacion"), [this] { validate(); });
    button("btnCopiar", QStringLiteral("Copiar "), [this] { copy(names::kKardexSheet); });
    button("btnCopiarPlano", QStringLiteral("Copiar Plano"), [this] { copy(names::kKardexFlatSheet); });
    button("btnSalir", QStringLiteral("&Salir"), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Productos Seleccionados"), this));
    layout->addWidget(items_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    resize(760, 520);
    // Validating at the end fills the grid straight away. A bad range from the selection is warned
    // about before the window is shown.
    validate();
}

// Both bounds are parsed before either is reported. When both are bad, only "Producto Inicial" is
// named and focused.
bool TFrmKardexExcel::validate() {
    const auto first = itemNumber(firstItem_->text());
    const auto last = itemNumber(lastItem_->text());
    if (!first || !last) {
        // A bad first bound is the field flagged; otherwise the last bound must be the one that
        // failed.
        QLineEdit* bad = first ? lastItem_ : firstItem_;
        ui::Messages::current().warning(
            this, QStringLiteral("%1 debe ser un número entero: %2")
                      .arg(first ? QStringLiteral("Producto Final") : QStringLiteral("Producto Inicial"),
                           bad->text()));
        bad->setFocus();
        return false;
    }
    // The result is ui::guard's result, so copy() also stops when the grid refresh fails.
    return ui::guard(this, [&] {
        const std::vector<ItemChoice> list = itemChoices(context_.inventory, *first, *last);
        // Clearing drops the old items and headers, so the column count and labels are set again
        // before the rows.
        items_->clear();
        items_->setColumnCount(5);
        items_->setHorizontalHeaderLabels({QStringLiteral("Producto"), QStringLiteral("Referencia"),
                                           QStringLiteral("Nombre"), QStringLiteral("Unidad"),
                                           QStringLiteral("Precio Compra")});
        // The row count is set from the list, so a range with no items leaves an empty grid with
        // headers.
        items_->setRowCount(int(list.size()));
        for (int r = 0; r < int(list.size()); ++r) {
            const ItemChoice& i = list[size_t(r)];
            const QStringList cells = {QString::number(i.producto), i.referencia, i.nombre, i.unidad,
                                       QString::number(i.precioCompra, 'f', 2)};
            for (int c = 0; c < cells.size(); ++c)
                items_->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        items_->resizeColumnsToContents();
    });
}

void TFrmKardexExcel::copy(const QString& report) {
    // Revalidating first means a bad range stops the copy and the grid matches the range being
    // copied. The date fields are not checked here.
    if (!validate()) return;
    // The dates and the range are read by the report, which names the field that does not hold one.
    const QVariantMap p = {{QStringLiteral("EMPRESA"), company_->currentData().toString()},
                           {QStringLiteral("FECHAI"), from_->text().trimmed()},
                           {QStringLiteral("FECHAF"), to_->text().trimmed()},
                           {QStringLiteral("PRODUCTOI"), firstItem_->text().trimmed()},
                           {QStringLiteral("PRODUCTOF"), lastItem_->text().trimmed()}};
    // The status is reset before preparing, so a failed preparation leaves it at "Proceso".
    status_->setText(QStringLiteral("Proceso"));
    auto data = prepareReport(context_, report, p, this);
    if (!data) return;
    (copy_ ? copy_ : sheetCopy(report + QStringLiteral(".xlsx")))(std::move(data), this);
    // This is reached only after the output call returns; if preparation yields nothing, the
    // method returns before this line.
    status_->setText(QStringLiteral("Termino la Preparacion"));
}

} // namespace reports
