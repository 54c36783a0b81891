/*
 * Runs one purchase-committee stage over requisitions. A company bar picks the company, a
 * navigator walks that company's requisition numbers, and a header plus a line grid show and edit
 * the current requisition. State flows company_ → numbers_ → position_ → numero(), and every move
 * rereads the header, the lines and the totals from Requisitions in that order. The window is
 * either in header mode (company bar and header enabled) or in line mode (grid and button bar
 * enabled); OK enters line mode and "Encabezado" leaves it. loading_ is raised while fields and
 * cells are filled so change signals do not write them back, and line writes refill the grid on a
 * zero-delay timer.
 */
#include "purchasing/ui/TFrmComiteCompras.h"

#include "master/Lookups.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace purchasing {

namespace {

// Mask passed to numbers::formatMask for unit prices, subtotals and the three totals under the
// grid; quantities are formatted without it.
const QString kAmountMask = QStringLiteral("###,###.00");

QString amount(double value) {
    return numbers::formatMask(value, kAmountMask);
}

QString quantity(double value) {
    return numbers::formatValue(value);
}

// A typed number of a line cell; refused by the column's name when it is not one.
double typedNumber(const QString& text, const QString& column) {
    // parseNumber gives an empty optional for text that is not a number. The Refusal thrown here
    // ends the guarded block in cellChanged, which then returns false, and the grid is redrawn
    // from what is stored.
    const auto value = numbers::parseNumber(text);
    if (!value) throw db::Refusal(QStringLiteral("%1 no es un número: %2").arg(column, text));
    return *value;
}

} // namespace

// Each Stage value has its own title; the trailing return is reached only for a value outside the
// enum and gives an empty title.
QString TFrmComiteCompras::caption(Stage stage) {
    switch (stage) {
    case Stage::Elaboracion:
        return QStringLiteral("Requisiciones  Elaboracion");
    case Stage::Residente:
        return QStringLiteral("Aporbacion Residente");
    case Stage::Ingeniero:
        return QStringLiteral("Aporbacion Ingeniero Obra");
    case Stage::Director:
        return QStringLiteral("Aporbacion Director Administrativo");
    }
    return {};
}

// Used as the object name, so the one class answers to a different name at each stage; it has the
// same empty fallback as caption.
QString TFrmComiteCompras::className(Stage stage) {
    switch (stage) {
    case Stage::Elaboracion:
        return QStringLiteral("TFrmComiteCompras");
    case Stage::Residente:
        return QStringLiteral("TFrmComiteApruebaResidente");
    case Stage::Ingeniero:
        return QStringLiteral("TFrmComiteApruebaIngeniero");
    case Stage::Director:
        return QStringLiteral("TFrmComiteApruebaFinanciero");
    }
    return {};
}

// Builds the four parts, then stacks them with the grid taking all extra height. Companies and
// cost centres are loaded under a guard, so a failed read leaves them empty instead of stopping
// construction. setLineMode(false) opens the header side, and moveCompany(0) then shows the first
// company's first requisition, so the window is filled before it is first shown.
TFrmComiteCompras::TFrmComiteCompras(const ui::WindowContext& context, Stage stage, int userCode,
                                     QString userName, Authoriser signer, QWidget* parent,
                                     RequisitionOutput output)
    : QDialog(parent), context_(context), stage_(stage), userCode_(userCode), userName_(std::move(userName)),
      signer_(std::move(signer)), output_(std::move(output)), rules_(context.inventory) {
    setObjectName(className(stage));
    setWindowTitle(caption(stage));
    auto* layout = new QVBoxLayout(this);
    buildCompanyBar();
    buildHeader();
    buildLines();
    buildButtonBar();
    layout->addWidget(companyBar_);
    layout->addWidget(header_);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
    ui::EnterMovesFocus::install(this);
    resize(1180, 680);

    // The lambda runs immediately inside guard, so capturing by reference is only used during this
    // call.
    ui::guard(this, [&] {
        companies_ = requisitionCompanies(context_.inventory);
        for (const RequisitionChoice& c : requisitionCostCentres(context_.inventory))
            centro_->addItem(c.name.isEmpty() ? c.code : c.name, c.code);
    });
    setLineMode(false);
    moveCompany(0);
}

// Empty while company_ is -1 (no companies were loaded) or out of range; every read that needs a
// company is skipped in that case.
QString TFrmComiteCompras::empresa() const {
    return company_ >= 0 && company_ < int(companies_.size()) ? companies_[size_t(company_)].code : QString();
}

// Gives 0 while a new requisition is being typed or the list is empty, so save, print, delete and
// line edits do nothing then. For example, numbers_ {4, 7, 9} at position_ 1 gives 7.
int TFrmComiteCompras::numero() const {
    return !inserting_ && position_ >= 0 && position_ < int(numbers_.size()) ? numbers_[size_t(position_)]
                                                                             : 0;
}

void TFrmComiteCompras::buildCompanyBar() {
    companyBar_ = new QGroupBox(QStringLiteral("Compa") + QStringLiteral("ñia"), this);
    companyBar_->setObjectName(QStringLiteral("grpEmpresa"));
    auto* row = new QHBoxLayout(companyBar_);
    // The actions may pass -1 or the list size (before the first, after the last); moveCompany
    // clamps them into range.
    const auto add = [&](const char* name, const QString& text, const QString& tip, auto&& action) {
        auto* b = new QToolButton(companyBar_);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, action);
        row->addWidget(b);
    };
    // The index-based arrows rely on moveCompany's clamp, so "<" on the first company stays on it.
    add("btnEmpresaPrimero", QStringLiteral("|<"), QStringLiteral("Primera"), [this] { moveCompany(0); });
    add("btnEmpresaAnterior", QStringLiteral("<"), QStringLiteral("Anterior"),
        [this] { moveCompany(company_ - 1); });
    add("btnEmpresaSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"),
        [this] { moveCompany(company_ + 1); });
    add("btnEmpresaUltima", QStringLiteral(">|"), QStringLiteral("Última"),
        [this] { moveCompany(int(companies_.size()) - 1); });
    row->addSpacing(12);
    companyName_ = new QLabel(companyBar_);
    companyName_->setObjectName(QStringLiteral("lblEmpresa"));
    row->addWidget(companyName_, 1);
}

void TFrmComiteCompras::buildHeader() {
    header_ = new QGroupBox(QStringLiteral("Inicio"), this);
    header_->setObjectName(QStringLiteral("grpInicio"));
    auto* g = new QGridLayout(header_);
    // Captions go through fromUtf8, so accented literals written in the source appear as written.
    const auto label = [&](const char* text, int row, int column) {
        g->addWidget(new QLabel(QString::fromUtf8(text), header_), row, column);
    };
    const auto line = [&](const char* name, int width) {
        auto* e = new QLineEdit(header_);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(width);
        return e;
    };
    consecutivo_ = new QLabel(header_);
    consecutivo_->setObjectName(QStringLiteral("lblConsecutivo"));
    consecutivo_->setMinimumWidth(80);
    fecha_ = new QDateEdit(header_);
    fecha_->setObjectName(QStringLiteral("edtFecha"));
    fecha_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha_->setCalendarPopup(true);
    centro_ = new QComboBox(header_);
    centro_->setObjectName(QStringLiteral("cmbCentroCosto"));
    centro_->setMinimumWidth(260);
    sede_ = line("edtSede", 60);
    direccion_ = line("edtDireccion", 60);
    mail_ = line("edtMail", 60);
    telefono_ = line("edtTelefono", 20);
    observaciones_ = new QPlainTextEdit(header_);
    observaciones_->setObjectName(QStringLiteral("edtObservaciones"));
    observaciones_->setTabChangesFocus(true);

    label("Consecutivo : ", 0, 0);
    g->addWidget(consecutivo_, 0, 1);
    label("Fecha : ", 0, 2);
    g->addWidget(fecha_, 0, 3);
    label("Centro de Costos : ", 1, 0);
    g->addWidget(centro_, 1, 1, 1, 3);
    label("Sede : ", 2, 0);
    g->addWidget(sede_, 2, 1);
    label("Direccion : ", 2, 2);
    g->addWidget(direccion_, 2, 3);
    label("Mail : ", 3, 0);
    g->addWidget(mail_, 3, 1);
    label("Telefono : ", 3, 2);
    g->addWidget(telefono_, 3, 3);
    label("Observaciones", 0, 4);
    g->addWidget(observaciones_, 1, 4, 3, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(4, 3);

    // The navigator: the engineer and the director neither add nor delete requisitions.
    auto* navigator = new QHBoxLayout;
    const bool addsAndDeletes = stage_ == Stage::Elaboracion || stage_ == Stage::Residente;
    const auto button = [&](const char* name, const QString& text, const QString& tip, auto&& action) {
        auto* b = new QToolButton(header_);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, action);
        // Each navigator button, including Grabar, Cancelar and Refrescar, also calls navigated
        // after its own action, because slots run in connection order.
        connect(b, &QToolButton::clicked, this, &TFrmComiteCompras::navigated);
        navigator->addWidget(b);
    };
    // moveTo clamps, so "<" on the first requisition and ">" on the last leave the position where
    // it is.
    button("btnPrimero", QStringLiteral("|<"), QStringLiteral("Primera"), [this] { moveTo(0); });
    button("btnAnterior", QStringLiteral("<"), QStringLiteral("Anterior"), [this] { moveTo(position_ - 1); });
    button("btnSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"),
           [this] { moveTo(position_ + 1); });
    button("btnUltimo", QStringLiteral(">|"), QStringLiteral("Última"),
           [this] { moveTo(int(numbers_.size()) - 1); });
    if (addsAndDeletes) {
        button("btnInsertar", QStringLiteral("+"), QStringLiteral("Nueva requisición"), [this] { insert(); });
        button("btnEliminar", QStringLiteral("-"), QStringLiteral("Eliminar la requisición"),
               [this] { remove(); });
    }
    button("btnGrabar", QStringLiteral("✓"), QStringLiteral("Grabar"), [this] { save(); });
    button("btnCancelar", QStringLiteral("✗"), QStringLiteral("Cancelar"), [this] { cancel(); });
    // Rereads the list and stays on the shown number if it still exists; during an insert numero()
    // is 0, so the reread lands on the first requisition and drops the blank header.
    button("btnRefrescar", QStringLiteral("↻"), QStringLiteral("Refrescar"),
           [this] { reloadNumbers(numero()); });
    navigator->addSpacing(16);
    navigator->addWidget(new QLabel(QStringLiteral("Buscar :"), header_));
    // The text starts as "1" and is connected only after it is set, so building the window does
    // not search; every later change of the text runs quickFind.
    find_ = new QLineEdit(QStringLiteral("1"), header_);
    find_->setObjectName(QStringLiteral("edtBuscar"));
    find_->setMaximumWidth(90);
    connect(find_, &QLineEdit::textChanged, this, &TFrmComiteCompras::quickFind);
    navigator->addWidget(find_);
    navigator->addStretch(1);
    auto* okButton = new QPushButton(QStringLiteral("OK"), header_);
    okButton->setObjectName(QStringLiteral("btnOK"));
    // Not auto-default, so Enter pressed in the dialog does not trigger OK.
    okButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &TFrmComiteCompras::ok);
    navigator->addWidget(okButton);
    g->addLayout(navigator, 4, 0, 1, 5);

    // An approver changes the remarks alone.
    if (stage_ != Stage::Elaboracion)
        for (QWidget* w :
             std::initializer_list<QWidget*>{fecha_, centro_, sede_, direccion_, mail_, telefono_})
            w->setEnabled(false);
}

void TFrmComiteCompras::buildLines() {
    // Starts with no rows; showLines sets the row count for each requisition shown.
    grid_ = new QTableWidget(0, ColCount, this);
    grid_->setObjectName(QStringLiteral("grdLineas"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Linea"), QStringLiteral("Producto"),
                                      QStringLiteral("Nombre"), QStringLiteral("Unidad"),
                                      QStringLiteral("Cantidad"), QStringLiteral("Valor Unitario"),
                                      QStringLiteral("Subtotal")});
    ui::styleGrid(grid_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A double click on the item opens the item search; typing edits a cell.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    grid_->horizontalHeader()->setStretchLastSection(false);
    // Nombre takes the spare width. showLines sets this again after fitting the columns, so it
    // stays the stretching column.
    grid_->horizontalHeader()->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    // itemChanged also fires when the code itself changes item text; cellChanged ignores it while
    // loading_ is set.
    connect(grid_, &QTableWidget::itemChanged, this, &TFrmComiteCompras::cellChanged);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFrmComiteCompras::cellDoubleClicked);
}

void TFrmComiteCompras::buildButtonBar() {
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("pnlBotones"));
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(0, 0, 0, 0);
    // Like OK, these buttons are not auto-default, so Enter does not press them.
    const auto button = [&](const char* name, const QString& text, auto&& action) {
        auto* b = new QPushButton(text, bar_);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        row->addWidget(b);
        return b;
    };
    auto* printButton = button("btnImprimir", QStringLiteral("&Imprimir "), [this] { print(); });
    button("btnConPpto", QStringLiteral("&Con Ppto"), [this] { budgetPrint(); });
    button("btnEncabezado", QStringLiteral("<< &Encabezado"), [this] { setLineMode(false); });
    // What the authoriser may not print stays closed; the budget comparison is open to everyone.
    printButton->setEnabled(signer_.mayPrint);
    row->addStretch(1);
    const auto figure = [&](const char* name, const QString& caption) {
        row->addWidget(new QLabel(caption, bar_));
        auto* l = new QLabel(bar_);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        row->addWidget(l);
        return l;
    };
    // Filled by showTotals from the totals read for the shown requisition.
    valorCompra_ = figure("lblValorCompra", QStringLiteral("Total Valor a Comprar"));
    saldo_ = figure("lblSaldoPresupuesto", QStringLiteral("Saldo Presupuesto"));
    presupuesto_ = figure("lblPresupuesto", QStringLiteral("Presupuesto"));
}

// With no companies, company_ becomes -1 and everything that needs a company is skipped. Otherwise
// the index is clamped and the code and name are shown. Any insert under way is dropped, and the
// new company's list is read starting at its first requisition.
void TFrmComiteCompras::moveCompany(int index) {
    if (companies_.empty()) {
        company_ = -1;
        companyName_->clear();
    } else {
        company_ = std::clamp(index, 0, int(companies_.size()) - 1);
        const RequisitionChoice& c = companies_[size_t(company_)];
        companyName_->setText(c.code + QStringLiteral("  ") + c.name);
    }
    inserting_ = false;
    reloadNumbers(0);
}

// Moves to keep if it is in the freshly read list, otherwise to the first entry. For example, {3,
// 5, 8} with keep 5 shows index 1, and keep 6 shows index 0. A failed read leaves the list empty
// and the window blank.
void TFrmComiteCompras::reloadNumbers(int keep) {
    numbers_.clear();
    if (company_ >= 0) ui::guard(this, [&] { numbers_ = rules_.numbers(empresa()); });
    const auto at = std::find(numbers_.begin(), numbers_.end(), keep);
    inserting_ = false;
    moveTo(at != numbers_.end() ? int(at - numbers_.begin()) : 0);
}

// An empty list sets position_ to -1, so numero() is 0 and showRequisition blanks the header, the
// grid and the totals.
void TFrmComiteCompras::moveTo(int index) {
    inserting_ = false;
    position_ = numbers_.empty() ? -1 : std::clamp(index, 0, int(numbers_.size()) - 1);
    showRequisition();
}

void TFrmComiteCompras::navigated() {
    // Drawing up goes on at the cost centre whichever way the clerk moved.
    if (stage_ == Stage::Elaboracion) centro_->setFocus();
}

// Fills the header from rules_.header. With no number, or no header returned, every field is
// cleared and the date falls back to today. The lines and totals are reread afterwards, each with
// its own loading_ window.
void TFrmComiteCompras::showRequisition() {
    loading_ = true;
    std::optional<RequisitionHeader> h;
    if (const int n = numero()) ui::guard(this, [&] { h = rules_.header(empresa(), n); });
    consecutivo_->setText(h ? QString::number(h->consecutivo) : QString());
    fecha_->setDate(h && h->fecha.isValid() ? h->fecha : QDate::currentDate());
    // findData gives -1 for a cost-centre code that is not among the loaded ones, so the combo
    // shows blank rather than another centre.
    centro_->setCurrentIndex(h ? centro_->findData(h->centroCosto) : -1);
    sede_->setText(h ? h->sede : QString());
    direccion_->setText(h ? h->direccion : QString());
    mail_->setText(h ? h->mail : QString());
    telefono_->setText(h ? h->telefono : QString());
    observaciones_->setPlainText(h ? h->observaciones : QString());
    loading_ = false;
    showLines();
    showTotals();
}

void TFrmComiteCompras::showLines() {
    loading_ = true;
    lines_.clear();
    if (const int n = numero()) ui::guard(this, [&] { lines_ = rules_.lines(empresa(), n); });
    // One row per line and an empty one at the end where a new line is typed.
    grid_->setRowCount(numero() ? int(lines_.size()) + 1 : 0);
    const auto cell = [&](int row, int column, const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        // Only Producto, Unidad, Cantidad and Precio are editable; the other columns are shown
        // read-only.
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        if (column != ColNombre && column != ColUnidad)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, column, item);
    };
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const bool stored = row < int(lines_.size());
        // The trailing row takes a default-constructed line; only its name and unit are shown, and
        // the other cells stay empty.
        const RequisitionLine l = stored ? lines_[size_t(row)] : RequisitionLine{};
        // The line number is the key and the amount follows quantity and price: neither is typed.
        cell(row, ColLinea, stored ? QString::number(l.linea) : QString(), false);
        cell(row, ColProducto, stored ? QString::number(l.producto) : QString(), true);
        // The name is cut to 60 characters for display only; it is never read back from the grid.
        cell(row, ColNombre, l.nombre.left(60), false);
        cell(row, ColUnidad, l.unidadCompra, true);
        cell(row, ColCantidad, stored ? quantity(l.cantidad) : QString(), true);
        cell(row, ColPrecio, stored ? amount(l.precioUnidad) : QString(), true);
        cell(row, ColSubtotal, stored ? amount(l.subtotal) : QString(), false);
    }
    ui::fitGridColumns(grid_);
    grid_->horizontalHeader()->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    loading_ = false;
}

// With nothing shown, or a failed read, the defaults of RequisitionTotals are displayed.
void TFrmComiteCompras::showTotals() {
    RequisitionTotals t;
    if (const int n = numero()) ui::guard(this, [&] { t = rules_.totals(empresa(), n); });
    valorCompra_->setText(amount(t.valorCompra));
    saldo_->setText(amount(t.saldoPresupuesto));
    presupuesto_->setText(amount(t.presupuestoCentro));
}

// The two modes exclude each other: header mode enables the company bar and the header, line mode
// enables the grid and the button bar. Entering line mode with rows present puts the cursor on
// Producto in the last, empty row, ready for a new line.
void TFrmComiteCompras::setLineMode(bool lines) {
    lineMode_ = lines;
    companyBar_->setEnabled(!lines);
    header_->setEnabled(!lines);
    grid_->setEnabled(lines);
    bar_->setEnabled(lines);
    if (lines && grid_->rowCount() > 0) {
        grid_->setFocus();
        grid_->setCurrentCell(grid_->rowCount() - 1, ColProducto);
    }
}

// consecutivo is numero(), so it is 0 while inserting. The single-line fields are trimmed and the
// remarks are kept as typed. With no cost centre chosen the code is empty.
RequisitionHeader TFrmComiteCompras::typedHeader() const {
    RequisitionHeader h;
    h.empresa = empresa();
    h.consecutivo = numero();
    h.fecha = fecha_->date();
    h.centroCosto = centro_->currentIndex() >= 0 ? centro_->currentData().toString() : QString();
    h.sede = sede_->text().trimmed();
    h.direccion = direccion_->text().trimmed();
    h.mail = mail_->text().trimmed();
    h.telefono = telefono_->text().trimmed();
    h.observaciones = observaciones_->toPlainText();
    return h;
}

// Refuses with no company, or when neither inserting nor showing a requisition. An insert creates
// the requisition from the typed header with no lines and the typed date, taking its number from
// create; otherwise saveHeader writes the header for this stage. On success the list is reread on
// the saved number, which also ends the insert; on failure the typed values stay on screen.
bool TFrmComiteCompras::save() {
    if (company_ < 0 || (!inserting_ && !numero())) return false;
    const RequisitionHeader h = typedHeader();
    int saved = h.consecutivo;
    const bool ok = ui::guard(this, [&] {
        if (inserting_)
            saved = rules_.create(userCode_, h, {}, h.fecha);
        else
            rules_.saveHeader(stage_, h);
    });
    if (!ok) return false;
    // Rereading keeps the list in step with a requisition just created, so the new number is found
    // and shown.
    reloadNumbers(saved);
    return true;
}

// At drawing up, or for a new requisition at any stage, OK saves the header and opens the lines
// only if the save succeeded. At the approval stages it approves the shown requisition instead.
void TFrmComiteCompras::ok() {
    if (stage_ == Stage::Elaboracion || inserting_) {
        if (save()) setLineMode(true);
        return;
    }
    const int n = numero();
    if (!n) return;
    // The approval: the remarks, the stamp and the stage quantity of every line not passed yet, all
    // or nothing; a refusal or the engine's error is told and the window stays on the header.
    const bool approved = ui::guard(
        this, [&] { rules_.approve(stage_, userCode_, empresa(), n, {}, observaciones_->toPlainText()); });
    // The header is reread whether or not the approval went through, so the window shows what is
    // stored.
    showRequisition();
    if (approved) setLineMode(true);
}

// Blanks the header for a new requisition without touching the number list. Because numero() is
// now 0, line edits, print and delete do nothing until save. Moving, Cancelar or changing company
// drops the insert.
void TFrmComiteCompras::insert() {
    if (company_ < 0) return;
    inserting_ = true;
    loading_ = true;
    consecutivo_->clear();
    fecha_->setDate(QDate::currentDate());
    centro_->setCurrentIndex(-1);
    for (QLineEdit* e : {sede_, direccion_, mail_, telefono_})
        e->clear();
    observaciones_->clear();
    lines_.clear();
    grid_->setRowCount(0);
    loading_ = false;
    showTotals();
}

void TFrmComiteCompras::remove() {
    const int n = numero();
    if (!n) return;
    if (!ui::Messages::current().confirm(this, QStringLiteral("¿Desea eliminar la requisicion %1?").arg(n)))
        return;
    // Once deleted, the list is reread keeping the number that followed. For example, {3, 5, 8} at
    // 5 moves to 8, and deleting 8, the last, gives keep 0, which falls to the first.
    if (ui::guard(this, [&] { rules_.remove(empresa(), n); }))
        reloadNumbers(position_ + 1 < int(numbers_.size()) ? numbers_[size_t(position_ + 1)] : 0);
}

// Drops an insert and rereads the shown requisition, so unsaved header edits are discarded. A
// position_ of -1 moves to the first requisition if there is any.
void TFrmComiteCompras::cancel() {
    inserting_ = false;
    moveTo(position_);
}

// Runs on every change of the search text. A failed lookup or no match leaves the window where it
// is.
void TFrmComiteCompras::quickFind(const QString& text) {
    if (inserting_ || company_ < 0) return;
    std::optional<int> found;
    ui::guard(this, [&] { found = rules_.find(empresa(), text); });
    if (!found) return;
    const auto at = std::find(numbers_.begin(), numbers_.end(), *found);
    if (at == numbers_.end()) {
        reloadNumbers(*found); // written by another workstation since the list was read
        return;
    }
    moveTo(int(at - numbers_.begin()));
}

// Turns one edited cell into a LineInput and writes it. For a stored line the stored values are
// copied first and only the edited column is replaced. For the trailing row nothing is written
// until Producto holds a whole number; then the other typed cells are sent with it.
void TFrmComiteCompras::cellChanged(QTableWidgetItem* item) {
    // Skipped while the grid is being filled, and while no requisition is shown.
    if (loading_ || !item || !numero()) return;
    const int row = item->row();
    const int column = item->column();
    if (column != ColProducto && column != ColUnidad && column != ColCantidad && column != ColPrecio) return;
    const bool stored = row < int(lines_.size());
    const auto text = [&](int c) {
        const QTableWidgetItem* i = grid_->item(row, c);
        return i ? i->text().trimmed() : QString();
    };
    LineInput line;
    bool complete = true;
    const bool ok = ui::guard(this, [&] {
        if (stored) {
            const RequisitionLine& l = lines_[size_t(row)];
            line.linea = l.linea;
            line.producto = l.producto;
            line.cantidad = l.cantidad;
            line.precioUnidad = l.precioUnidad;
            line.unidadCompra = l.unidadCompra;
        }
        switch (column) {
        case ColProducto: {
            bool number = false;
            // toInt needs the whole text to be an integer, so an empty or decimal item is refused.
            line.producto = text(ColProducto).toInt(&number);
            if (!number)
                throw db::Refusal(QStringLiteral("Producto no es un número: %1").arg(text(ColProducto)));
            // Another item brings its own unit and price.
            line.unidadCompra.reset();
            line.precioUnidad.reset();
            break;
        }
        case ColUnidad:
            line.unidadCompra = text(ColUnidad);
            break;
        case ColCantidad:
            line.cantidad = typedNumber(text(ColCantidad), QStringLiteral("Cantidad"));
            break;
        case ColPrecio:
            line.precioUnidad = typedNumber(text(ColPrecio), QStringLiteral("Valor Unitario"));
            break;
        default:
            return;
        }
        if (!stored) {
            // A new line is written once its item is known; what was typed beside it goes with it.
            bool number = false;
            line.producto = text(ColProducto).toInt(&number);
            complete = number;
            if (!complete) return;
            if (!text(ColCantidad).isEmpty())
                line.cantidad = typedNumber(text(ColCantidad), QStringLiteral("Cantidad"));
            if (!text(ColPrecio).isEmpty())
                line.precioUnidad = typedNumber(text(ColPrecio), QStringLiteral("Valor Unitario"));
            if (!text(ColUnidad).isEmpty()) line.unidadCompra = text(ColUnidad);
        }
    });
    // A new row without an item yet is neither written nor redrawn, so what was typed stays in the
    // cell.
    if (ok && !complete) return;
    if (ok) {
        writeLine(row, line);
        return;
    }
    // A refused cell shows the line as stored again.
    QTimer::singleShot(0, this, [this] { showLines(); });
}

// Saves the line for this stage. The redraw runs whether or not the save succeeded, so a refused
// save also shows the stored line again. The cursor goes back to the same row and column only in
// line mode and only if the row still exists; a column of -1 (no current cell) becomes 0.
void TFrmComiteCompras::writeLine(int row, const LineInput& line) {
    const int n = numero();
    ui::guard(this, [&] { rules_.saveLine(stage_, empresa(), n, line); });
    const int column = grid_->currentColumn();
    // The grid is filled again once the edit that wrote the line has returned.
    QTimer::singleShot(0, this, [this, row, column] {
        showLines();
        showTotals();
        if (lineMode_ && row < grid_->rowCount()) grid_->setCurrentCell(row, std::max(column, 0));
    });
}

// Only a double click on Producto, with a requisition shown, opens the item lookup; a failed or
// cancelled pick does nothing. A stored row keeps its line number and quantity and takes the
// chosen item, with unit and price left unset. The trailing row is written as a new line with the
// item alone.
void TFrmComiteCompras::cellDoubleClicked(int row, int column) {
    if (column != ColProducto || !numero()) return;
    std::optional<db::Row> chosen;
    if (!ui::guard(this, [&] { chosen = ui::pick(context_.inventory, master::itemLookup(), this); }) ||
        !chosen)
        return;
    LineInput line;
    if (row < int(lines_.size())) {
        const RequisitionLine& l = lines_[size_t(row)];
        line.linea = l.linea;
        line.cantidad = l.cantidad;
    }
    line.producto = master::itemNumber(*chosen);
    writeLine(row, line);
}

// checkPrint decides under guard whether this user may print this requisition at this stage; a
// refusal stops before any report data is built. If no data comes back nothing is output or
// marked. After the output, printed records the print for the stage, and the header is reread to
// show what that changed.
void TFrmComiteCompras::print() {
    const int n = numero();
    if (!n) return;
    if (!ui::guard(this, [&] { rules_.checkPrint(stage_, userCode_, empresa(), n); })) return;
    auto data = requisitionReportData(context_, reportNames::kRequisition,
                                      {{QStringLiteral("EMPRESA"), empresa()},
                                       {QStringLiteral("CONSECUTIVO"), n},
                                       {QStringLiteral("USUARIO"), userName_}},
                                      this);
    if (!data) return;
    output_(std::move(data), this);
    // The director's print closes the requisition once the output dialog is closed.
    ui::guard(this, [&] { rules_.printed(stage_, userCode_, empresa(), n); });
    showRequisition();
}

// Prints the committee budget report with company and number only. Unlike print, it makes no print
// check and records no print.
void TFrmComiteCompras::budgetPrint() {
    const int n = numero();
    if (!n) return;
    auto data = requisitionReportData(
        context_, reportNames::kCommitteeBudget,
        {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("CONSECUTIVO"), n}}, this);
    if (data) output_(std::move(data), this);
}

} // namespace purchasing
