/*
 * Copies one document type's movements for a company and date range into a sheet, and loads sheet
 * rows as inventory lines, items or third parties through SheetBridge. Each action reads the
 * current form values and runs inside ui::guard. The three loaders share one path: choose_ gives a
 * file, SheetBridge checks and loads the chosen row range, and finish reports the outcome and
 * shows a copy of the sheet with the per-row results. choose_ and show_ can be passed in;
 * otherwise a file dialog and a temp-folder .xlsx are used.
 */
#include "master/ui/TFrmVentasAlmExcel.h"

#include "master/Catalogue.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace master {

namespace {

// Auto-default is off, so Enter in a field presses no button.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Starts at today's date, shown as day/month/year with a calendar popup.
QDateEdit* dateEdit(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QLineEdit* lineEdit(const char* name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// The default chooser is a file dialog limited to .xlsx, whose cancel gives an empty string that
// every loader treats as "do nothing". The default show saves under the given name plus ".xlsx" in
// the temp folder.
TFrmVentasAlmExcel::TFrmVentasAlmExcel(const ui::WindowContext& context, QWidget* parent, ChooseFile choose,
                                       ShowSheet show)
    : QDialog(parent), context_(context), choose_(std::move(choose)), show_(std::move(show)) {
    setObjectName(QStringLiteral("TFrmVentasAlmExcel"));
    setWindowTitle(QStringLiteral("Excel Movimiento"));
    if (!choose_)
        choose_ = [](QWidget* p) {
            return QFileDialog::getOpenFileName(p, QStringLiteral("Hoja a cargar"), {},
                                                QStringLiteral("Hojas de cálculo (*.xlsx)"));
        };
    if (!show_)
        show_ = [](sheet::Workbook& book, const QString& name) {
            sheet::saveAndShow(book, QDir::temp().filePath(name + QStringLiteral(".xlsx")));
        };

    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cmbDocumento"));
    // Both combos show the name and keep the code as item data; every action reads currentData,
    // not the text.
    ui::guard(this, [&] {
        for (const auto& [code, name] : Catalogue::companies(context_.inventory))
            company_->addItem(code + QStringLiteral("  ") + name, code);
        for (const auto& [code, name] : SheetBridge::documentTypes(context_.inventory))
            type_->addItem(name, code);
    });
    from_ = dateEdit("dtpFechaI", this);
    to_ = dateEdit("dtpFechaF", this);
    // The row range starts as 1 to 303 and the warehouse as 1.
    firstRow_ = lineEdit("edtInicial", QStringLiteral("1"), this);
    lastRow_ = lineEdit("edtFinal", QStringLiteral("303"), this);
    document_ = lineEdit("edtDocumento", {}, this);
    warehouse_ = lineEdit("edtBodega", QStringLiteral("1"), this);
    party_ = lineEdit("edtTercero", {}, this);
    date_ = dateEdit("dtpFecha", this);

    auto* copy = button("btnCopiar", QStringLiteral("Copiar "), this);
    auto* validateButton = button("btnValidar", QStringLiteral("Validar"), this);
    auto* import = button("btnImportar", QStringLiteral("Importar"), this);
    auto* inventory = button("btnInventario", QStringLiteral("Inventario"), this);
    auto* parties = button("btnTerceros", QStringLiteral("Terceros"), this);

    auto* selection = new QFormLayout;
    selection->addRow(QStringLiteral("Empresa"), company_);
    selection->addRow(QStringLiteral("Fecha Inicial"), from_);
    selection->addRow(QStringLiteral("Fecha Final"), to_);
    selection->addRow(QStringLiteral("Documento"), type_);
    auto* selectionButtons = new QHBoxLayout;
    selectionButtons->addWidget(copy);
    selectionButtons->addWidget(validateButton);
    selection->addRow(selectionButtons);

    auto* rows = new QGroupBox(QStringLiteral("Columna "), this);
    auto* rowsLayout = new QFormLayout(rows);
    rowsLayout->addRow(QStringLiteral("Inicial "), firstRow_);
    rowsLayout->addRow(QStringLiteral("Final"), lastRow_);
    rowsLayout->addRow(import);

    auto* load = new QGroupBox(QStringLiteral("Documento"), this);
    auto* loadLayout = new QFormLayout(load);
    loadLayout->addRow(QStringLiteral("Documento"), document_);
    loadLayout->addRow(QStringLiteral("Bodega"), warehouse_);
    loadLayout->addRow(QStringLiteral("Tercero"), party_);
    loadLayout->addRow(QStringLiteral("Fecha"), date_);
    auto* loadButtons = new QHBoxLayout;
    loadButtons->addWidget(inventory);
    loadButtons->addWidget(parties);
    loadLayout->addRow(loadButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(selection, 2);
    top->addWidget(rows, 1);
    top->addWidget(load, 2);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grdMovimiento"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    status_ = new QLabel(QStringLiteral("Proceso"), this);
    status_->setObjectName(QStringLiteral("lblProceso"));
    status_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    resize(1100, 600);

    connect(copy, &QPushButton::clicked, this, &TFrmVentasAlmExcel::copyMovements);
    connect(validateButton, &QPushButton::clicked, this, &TFrmVentasAlmExcel::validate);
    connect(import, &QPushButton::clicked, this, &TFrmVentasAlmExcel::loadItems);
    connect(inventory, &QPushButton::clicked, this, &TFrmVentasAlmExcel::loadInventory);
    connect(parties, &QPushButton::clicked, this, &TFrmVentasAlmExcel::loadThirdParties);
}

// The bridge fills the first sheet and returns its row count. The count reaches the status only
// after the sheet was shown; on a SheetError the error is reported and the status keeps its old
// text.
void TFrmVentasAlmExcel::copyMovements() {
    ui::guard(this, [&] {
        const ui::WaitCursor wait;
        sheet::Workbook book;
        const int rows =
            SheetBridge(context_.inventory)
                .copyMovements(company_->currentData().toString(), type_->currentData().toString(),
                               from_->date(), to_->date(), book.firstSheet());
        try {
            show_(book, QStringLiteral("Movimiento"));
        } catch (const sheet::SheetError& e) {
            ui::Messages::current().error(this, QString::fromUtf8(e.what()));
            return;
        }
        status_->setText(QStringLiteral("Termino la Preparacion (%1 filas)").arg(rows));
    });
}

// Runs the same copy into a workbook that is never shown and takes its shape. The grid gets the
// movement column labels and lastRow-1 rows, one per line under the heading row; for example,
// lastRow 304 gives 303 rows. A result below zero is clamped to 0.
void TFrmVentasAlmExcel::validate() {
    ui::guard(this, [&] {
        sheet::Workbook book;
        SheetBridge(context_.inventory)
            .copyMovements(company_->currentData().toString(), type_->currentData().toString(), from_->date(),
                           to_->date(), book.firstSheet());
        const sheet::Worksheet& sheet = book.firstSheet();
        const QStringList& columns = movementSheetColumns();
        grid_->clear();
        grid_->setColumnCount(int(columns.size()));
        grid_->setHorizontalHeaderLabels(columns);
        grid_->setRowCount(std::max(0, sheet.lastRow() - 1));
        status_->setText(QStringLiteral("%1 filas").arg(grid_->rowCount()));
    });
}

// Example for a rejected sheet with problems on rows 5 and 9: the warning lists "Fila 5: …", "Fila
// 9: …" and "Hoja rechazada: no se cargó nada", and the status shows that last line. When loaded,
// the row lines only reach the results copy, and the message is `done`. `column` goes on to
// writeResults; each loader passes its own (11, 8 or 7).
void TFrmVentasAlmExcel::finish(const sheet::XlsxReader& book, const LoadResult& result, int column,
                                const QString& done) {
    // The outcome is told first; the copy of the sheet with a result per row comes after it.
    QStringList lines;
    for (const RowResult& r : result.rows)
        lines << QStringLiteral("Fila %1: %2").arg(r.row).arg(r.text);
    if (!result.loaded) {
        lines << QStringLiteral("Hoja rechazada: no se cargó nada");
        ui::Messages::current().warning(this, lines.join(QLatin1Char('\n')));
    }
    status_->setText(result.loaded ? QStringLiteral("Termino la Preparacion") : lines.last());
    if (result.loaded) ui::Messages::current().information(this, done);
    // The copy is built and shown whether or not the sheet was loaded.
    sheet::Workbook copy;
    writeResults(book, result, column, copy.firstSheet());
    try {
        show_(copy, QStringLiteral("Resultado"));
    } catch (const sheet::SheetError& e) {
        ui::Messages::current().error(this, QString::fromUtf8(e.what()));
    }
}

// The file is chosen before any field is checked; cancelling leaves everything as it was.
void TFrmVentasAlmExcel::loadInventory() {
    const QString path = choose_(this);
    if (path.isEmpty()) return;
    ui::guard(this, [&] {
        InventoryLoad load;
        load.empresa = company_->currentData().toString();
        load.documento = document_->text().trimmed();
        bool ok = false;
        // Bodega must be an integer and Tercero a number, or a db::Refusal stops the load before
        // the file is opened. For example, Bodega "A" gives "Bodega debe ser un número: A".
        load.bodega = warehouse_->text().trimmed().toInt(&ok);
        if (!ok) throw db::Refusal(QStringLiteral("Bodega debe ser un número: %1").arg(warehouse_->text()));
        const auto nit = numbers::parseNumber(party_->text());
        if (!nit) throw db::Refusal(QStringLiteral("Tercero debe ser un NIT: %1").arg(party_->text()));
        load.tercero = *nit;
        load.fecha = date_->date();
        const sheet::XlsxReader book(path);
        const LoadResult result =
            SheetBridge(context_.inventory)
                .loadInventory(book, firstRow_->text().toInt(), lastRow_->text().toInt(), load);
        // The message names the document code typed, the document number the load returned and the
        // count of lines written.
        finish(book, result, 11,
               QStringLiteral("Documento %1 No. %2: %3 líneas")
                   .arg(load.documento)
                   .arg(result.documentNumber)
                   .arg(result.count));
    });
}

// Same flow as loadInventory with no document header: only the file and the row range are passed.
void TFrmVentasAlmExcel::loadItems() {
    const QString path = choose_(this);
    if (path.isEmpty()) return;
    ui::guard(this, [&] {
        const sheet::XlsxReader book(path);
        const LoadResult result = SheetBridge(context_.inventory)
                                      .loadItems(book, firstRow_->text().toInt(), lastRow_->text().toInt());
        finish(book, result, 8, QStringLiteral("%1 productos cargados").arg(result.count));
    });
}

// Same flow for third parties, with results written to column 7 of the copy.
void TFrmVentasAlmExcel::loadThirdParties() {
    const QString path = choose_(this);
    if (path.isEmpty()) return;
    ui::guard(this, [&] {
        const sheet::XlsxReader book(path);
        const LoadResult result =
            SheetBridge(context_.inventory)
                .loadThirdParties(book, firstRow_->text().toInt(), lastRow_->text().toInt());
        finish(book, result, 7, QStringLiteral("%1 terceros cargados").arg(result.count));
    });
}

} // namespace master
