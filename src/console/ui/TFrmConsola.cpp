/*
 * Builds the data console dialog and routes its buttons into DataConsole. Opening a table,
 * filtering it or running typed SQL each yield an Outcome. Its cursor goes to the ResultModel grid
 * and its SELECT is kept for the spreadsheet copy, or else its message goes to the status line.
 * The "Permitir cambios" box, Confirmar and Deshacer follow the console's transaction through
 * refreshTransaction. The grid's cursor is released before changes are confirmed or undone and
 * before the dialog closes.
 */
#include "console/ui/TFrmConsola.h"

#include "console/ConsoleExport.h"
#include "console/ui/ResultModel.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace console {

namespace {

// Buttons are not auto-default, so Enter in the filter or SQL fields does not press whichever
// button last had focus.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The default ShowSheet saves the book as <title>.xlsx in the system temp directory, e.g.
// MOVIMIENTODETALLE.xlsx, and hands it to sheet::saveAndShow.
void saveAndShow(sheet::Workbook& book, const QString& title) {
    sheet::saveAndShow(book, QDir::temp().filePath(title + QStringLiteral(".xlsx")));
}

} // namespace

TFrmConsola::TFrmConsola(db::Session& session, QWidget* parent, ShowSheet show)
    : QDialog(parent), console_(session), showSheet_(show ? std::move(show) : ShowSheet(saveAndShow)) {
    setObjectName(QStringLiteral("TFrmConsola"));
    setWindowTitle(QStringLiteral("Consola de Datos"));
    model_ = new ResultModel(this);

    auto* action = new QGroupBox(QStringLiteral("Accion"), this);
    table_ = new QComboBox(action);
    table_->setObjectName(QStringLiteral("cmbTabla"));
    table_->setEditable(true);
    table_->addItems({QStringLiteral("MOVIMIENTO"), QStringLiteral("MOVIMIENTODETALLE"),
                      QStringLiteral("POSMOVIMIENTO"), QStringLiteral("POSMOVIMIENTODETALLE")});
    // Index 1 selects MOVIMIENTODETALLE, the same table that the SQL box's default statement
    // reads.
    table_->setCurrentIndex(1);
    auto* open = button("btnAbrir", QStringLiteral("Abrir Datos"), action);
    filter_ = new QLineEdit(action);
    filter_->setObjectName(QStringLiteral("edtFiltro"));
    auto* filter = button("btnFiltrar", QStringLiteral("Filtrar"), action);
    auto* actionLayout = new QHBoxLayout(action);
    actionLayout->addWidget(new QLabel(QStringLiteral("Titulo  de Datos :"), action));
    actionLayout->addWidget(table_, 1);
    actionLayout->addWidget(open);
    actionLayout->addWidget(filter_, 2);
    actionLayout->addWidget(filter);

    auto* sqlBox = new QGroupBox(QStringLiteral("Sql"), this);
    sql_ = new QPlainTextEdit(QStringLiteral("SELECT * FROM MOVIMIENTODETALLE"), sqlBox);
    sql_->setObjectName(QStringLiteral("memSql"));
    sql_->setMaximumHeight(90);
    auto* run = button("btnEjecutar", QStringLiteral("Ejecutar SQL"), sqlBox);
    auto* sqlLayout = new QHBoxLayout(sqlBox);
    sqlLayout->addWidget(sql_, 1);
    sqlLayout->addWidget(run);

    auto* changes = new QHBoxLayout;
    allowChanges_ = new QCheckBox(QStringLiteral("Permitir cambios"), this);
    allowChanges_->setObjectName(QStringLiteral("chkPermitirCambios"));
    confirm_ = button("btnConfirmar", QStringLiteral("Confirmar"), this);
    undo_ = button("btnDeshacer", QStringLiteral("Deshacer"), this);
    transaction_ = new QLabel(this);
    transaction_->setObjectName(QStringLiteral("lblTransaccion"));
    changes->addWidget(allowChanges_);
    changes->addWidget(confirm_);
    changes->addWidget(undo_);
    changes->addWidget(transaction_, 1);

    auto* data = new QGroupBox(QStringLiteral("Datos"), this);
    grid_ = new QTableView(data);
    grid_->setObjectName(QStringLiteral("grdDatos"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    export_ = button("btnExportar", QStringLiteral("Exportar a &Excel"), data);
    // Export stays disabled until show() has received a cursor.
    export_->setEnabled(false);
    status_ = new QLabel(data);
    status_->setObjectName(QStringLiteral("lblEstado"));
    status_->setWordWrap(true);
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(grid_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(export_);
    dataLayout->addLayout(bottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(action);
    layout->addWidget(sqlBox);
    layout->addLayout(changes);
    layout->addWidget(data, 1);
    resize(1000, 640);

    connect(open, &QPushButton::clicked, this, &TFrmConsola::openTable);
    connect(filter, &QPushButton::clicked, this, &TFrmConsola::applyFilter);
    connect(run, &QPushButton::clicked, this, &TFrmConsola::executeSql);
    connect(export_, &QPushButton::clicked, this, &TFrmConsola::exportGrid);
    connect(confirm_, &QPushButton::clicked, this, &TFrmConsola::confirmChanges);
    connect(undo_, &QPushButton::clicked, this, &TFrmConsola::undoChanges);
    // After the switch is attempted, refreshTransaction sets the box back to console_.writable(),
    // so the box shows the mode the console actually holds.
    connect(allowChanges_, &QCheckBox::toggled, this, [this](bool on) {
        ui::guard(this, [&] { console_.setWritable(on); });
        refreshTransaction();
    });
    refreshTransaction();
}

TFrmConsola::~TFrmConsola() {
    model_->release(); // the cursor closes before the console's transaction is rolled back
}

void TFrmConsola::refreshTransaction() {
    // Blocks toggled while the box is set; otherwise setChecked would re-enter the handler above
    // and call setWritable again.
    const QSignalBlocker block(allowChanges_);
    allowChanges_->setChecked(console_.writable());
    // While changes wait, the mode cannot be switched, and only then are Confirmar and Deshacer
    // enabled.
    allowChanges_->setEnabled(!console_.pending());
    confirm_->setEnabled(console_.pending());
    undo_->setEnabled(console_.pending());
    transaction_->setText(console_.transactionLine());
}

// A cursor replaces the grid's contents and becomes the SELECT that the copy runs again. Without a
// cursor the grid keeps its rows and the outcome's message is shown instead.
void TFrmConsola::show(DataConsole::Outcome outcome, const QString& select) {
    if (outcome.cursor) {
        model_->setCursor(std::move(outcome.cursor));
        shownSelect_ = select;
        export_->setEnabled(true);
    } else {
        status_->setText(outcome.message);
    }
    refreshTransaction();
}

void TFrmConsola::openTable() {
    filter_->clear();
    ui::guard(this, [&] {
        const QString select = console_.tableStatement(table_->currentText());
        show(console_.run(select), select);
        // Set after show(), so the statement text replaces any message that show() put in the
        // status line.
        status_->setText(select);
    });
}

void TFrmConsola::applyFilter() {
    ui::guard(this, [&] {
        const QString select = console_.tableStatement(table_->currentText(), filter_->text());
        status_->setText(select); // the statement the filter makes, as it runs
        // If the run yields no cursor, show() replaces the statement with the outcome's message.
        show(console_.run(select), select);
    });
}

void TFrmConsola::executeSql() {
    ui::guard(this, [&] {
        try {
            const QString text = DataConsole::statementText(sql_->toPlainText());
            show(console_.run(text), text);
        } catch (const db::Refusal& r) {
            // Only the read-only refusal is rewritten, with the hint to tick the box added; every
            // other refusal or exception is rethrown unchanged to ui::guard.
            if (r.text() == kReadOnly)
                throw db::Refusal(kReadOnly + QStringLiteral(": marque \"Permitir cambios\""));
            throw;
        }
    });
    refreshTransaction();
}

void TFrmConsola::exportGrid() {
    // There is nothing to copy until a statement has shown at least one row.
    if (shownSelect_.isEmpty() || !model_->hasRows()) return;
    // A blank table name falls back to MOVIMIENTODETALLE, which is passed as the title to both
    // exportQuery and showSheet_.
    const QString title = table_->currentText().trimmed().isEmpty() ? QStringLiteral("MOVIMIENTODETALLE")
                                                                    : table_->currentText().trimmed();
    const ui::WaitCursor wait;
    try {
        sheet::Workbook book;
        const ExportResult result = exportQuery(console_.session(), shownSelect_, title, book);
        // When the query now returns no rows, the copy ends without showing anything and the
        // status line stays as it was.
        if (result.rows == 0) return;
        showSheet_(book, title);
        // E.g. result.rows 1500 and result.sheets 2 give "1500 filas en 2 hojas".
        status_->setText(QStringLiteral("%1 filas en %2 hojas").arg(result.rows).arg(result.sheets));
    } catch (const sheet::SheetError& e) {
        ui::Messages::current().error(this, QString::fromUtf8(e.what()));
    } catch (...) {
        ui::showCurrentException(this);
    }
}

void TFrmConsola::confirmChanges() {
    // The cursor closes before the transaction ends, as ResultModel requires; the grid keeps the
    // rows it has but loads no more.
    model_->release();
    ui::guard(this, [&] { console_.confirm(); });
    status_->setText(QStringLiteral("Cambios confirmados"));
    refreshTransaction();
}

void TFrmConsola::undoChanges() {
    // Same order as confirmChanges: the cursor closes before the changes are undone.
    model_->release();
    ui::guard(this, [&] { console_.undo(); });
    status_->setText(QStringLiteral("Cambios deshechos"));
    refreshTransaction();
}

void TFrmConsola::reject() {
    // Escape and the window's close button both arrive here. Waiting changes must be confirmed or
    // undone before the dialog can close.
    if (console_.pending()) {
        const int answer = ui::Messages::current().ask(
            this, QStringLiteral("Hay cambios sin confirmar. ¿Qué desea hacer con ellos?"),
            {QStringLiteral("Confirmar"), QStringLiteral("Deshacer"), QStringLiteral("Cancelar")});
        // 0 and 1 are the positions of Confirmar and Deshacer in the list; Cancelar or any other
        // answer keeps the dialog open with its changes waiting.
        if (answer == 0)
            confirmChanges();
        else if (answer == 1)
            undoChanges();
        else
            return;
        if (console_.pending()) return; // the confirmation failed: the changes still wait
    }
    model_->release();
    QDialog::reject();
}

} // namespace console
