/*
 * The lines window of one movement document. It builds a header panel, a withholding row, an
 * editable line grid over LineGridModel, read-only totals and status labels. Each cursor move in
 * the grid goes to cellMoved, which runs leaveCell on the cell being left and postRow when the row
 * changes; a refusal puts the cursor back. postRow writes the line through LineRules, and the
 * totals are then read again from the stored document. moving_ marks cursor changes the window
 * makes itself, so that cellMoved ignores them. done saves the header, writes or reverts the
 * current line, may post to accounting and closes the document.
 */
#include "movements/ui/TFrmMovimientoBodega.h"

#include "master/Lookups.h"
#include "movements/DocumentLines.h"
#include "movements/OrderLoading.h"
#include "movements/PosExport.h"
#include "movements/ui/HeaderFieldsPanel.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace movements {

namespace {

using C = LineGridModel::Column;
// Format patterns handed to numbers::formatValue, bound by reference to the model's own statics so
// both format numbers the same way.
const QString& kMoney = LineGridModel::kMoney;
const QString& kQuantity = LineGridModel::kQuantity;

// What a number cell says when its text is not a number.
QString notANumber(int column) {
    // numberRefusal checks Cantidad, Valor, PctDescuento and Subtotal, so the default branch is
    // the one PctDescuento reaches.
    switch (column) {
    case C::Cantidad:
        return QStringLiteral("La cantidad debe ser un número");
    case C::Valor:
        return QStringLiteral("El precio debe ser un número");
    case C::Subtotal:
        return QStringLiteral("El subtotal debe ser un número");
    default:
        return TFrmMovimientoBodega::kBadDiscount;
    }
}

} // namespace

// key_ reads choice_ after choice_ has been moved in. This works only because choice_ is declared
// before key_ in the class, and members are initialised in declaration order.
TFrmMovimientoBodega::TFrmMovimientoBodega(db::Session& session, DocumentServices& services,
                                           MovementChoice choice, int consecutivo, QWidget* parent)
    : QDialog(parent), session_(session), services_(services),
      choice_(std::move(choice)), key_{choice_.empresa, choice_.type.documento, consecutivo},
      rules_(session) {
    setObjectName(QStringLiteral("TFrmMovimientoBodega"));
    setWindowTitle(QStringLiteral("R"));
    const auto heading = DocumentLines::heading(session_, key_);
    // A missing header throws, so no window is built for a document that does not exist. bodega_
    // is the warehouse used for balances and for every line written.
    if (!heading) throw db::DbError(HeaderRules::kNotFound, 0, {});
    bodega_ = heading->bodega;

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    const auto bold = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    top->addWidget(bold(heading->empresaNombre, "lblEmpresa"), 0, 0);
    top->addWidget(
        bold(choice_.type.nombre + QStringLiteral("  No. ") + QString::number(consecutivo), "lblDocumento"),
        0, 1);
    thirdParty_ = bold(numbers::formatValue(heading->cliente) + QStringLiteral("  ") + heading->clienteNombre,
                       "lblTercero");
    top->addWidget(thirdParty_, 1, 0);
    layout->addLayout(top);

    header_ = new HeaderFieldsPanel(session_, key_, this);
    layout->addWidget(header_);

    auto* retentionRow = new QHBoxLayout;
    // The box starts ticked when the document already has a percent above zero. Toggling it
    // replaces the typed text with kSelfWithholdingPercent or "0". The text is read only at print
    // and at close.
    const double percent = DocumentCompletion::defaultRetentionPercent(session_, key_);
    auto* withholds = new QCheckBox(QStringLiteral("Retencion"), this);
    withholds->setObjectName(QStringLiteral("chkRetencion"));
    withholds->setChecked(percent > 0);
    retention_ = new QLineEdit(numbers::formatValue(percent), this);
    retention_->setObjectName(QStringLiteral("edtRetencion"));
    retention_->setMaximumWidth(60);
    connect(withholds, &QCheckBox::toggled, this, [this](bool on) {
        retention_->setText(on ? QString::number(DocumentCompletion::kSelfWithholdingPercent)
                               : QStringLiteral("0"));
    });
    barcodes_ = new QCheckBox(QStringLiteral("Habilitar Lector Barras"), this);
    barcodes_->setObjectName(QStringLiteral("chkLectorBarras"));
    retentionRow->addWidget(withholds);
    retentionRow->addWidget(retention_);
    retentionRow->addSpacing(20);
    retentionRow->addWidget(barcodes_);
    retentionRow->addStretch();
    layout->addLayout(retentionRow);

    model_ = new LineGridModel(choice_.type, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdLineas"));
    grid_->setModel(model_);
    ui::styleGrid(grid_);
    // Typing over a cell starts editing it. Selection is by single item because the checks in
    // leaveCell work cell by cell.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Hidden columns are also skipped by the Enter navigation in eventFilter, so short capture
    // shortens the path along a line.
    grid_->setColumnHidden(C::CCostos, !choice_.type.costCentres);
    grid_->setColumnHidden(C::SubP, !choice_.type.subItems);
    grid_->setColumnHidden(C::Subproducto, !choice_.type.subItems);
    for (int c : {C::Costo, C::PctIva, C::ValorDescuento, C::Observacion})
        grid_->setColumnHidden(c, choice_.shortCapture);
    // Up, Down, Enter and Ctrl+Delete are taken from the grid before the view handles them.
    grid_->installEventFilter(this);
    const int widths[C::ColumnCount] = {44, 70, 240, 50, 150, 100, 50,  70, 80,
                                        95, 95, 80,  55, 105, 90,  100, 200};
    for (int c = 0; c < C::ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[c]);
    layout->addWidget(grid_, 1);

    const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    const auto total = [&](const char* text, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
        totals->addWidget(caption(text));
        totals->addWidget(e);
        return e;
    };
    subtotal_ = total("SUBTOTAL", "edtSubtotal");
    descuento_ = total("DESCUENTO", "edtDescuento");
    iva_ = total("IVA", "edtIva");
    neto_ = total("TOTAL", "edtNeto");
    layout->addLayout(totals);
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Saldo Bodega"), this));
    balanceStatus_ = new QLabel(this);
    balanceStatus_->setObjectName(QStringLiteral("lblSaldoBodega"));
    status->addWidget(balanceStatus_, 1);
    status->addWidget(new QLabel(QStringLiteral("Conversiòn"), this));
    conversionStatus_ = new QLabel(this);
    conversionStatus_->setObjectName(QStringLiteral("lblConversion"));
    status->addWidget(conversionStatus_, 1);
    layout->addLayout(status);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Imprimir"), this);
    print->setObjectName(QStringLiteral("btnImprimir"));
    print->setAutoDefault(false);
    // The local button named print shadows the member, hence the qualified call.
    connect(print, &QPushButton::clicked, this, [this] { TFrmMovimientoBodega::print(); });
    auto* remove = new QPushButton(QStringLiteral("Borrar Linea"), this);
    remove->setObjectName(QStringLiteral("btnBorrarLinea"));
    remove->setAutoDefault(false);
    // With no current cell the row is -1, and deleteRow returns false without asking.
    connect(remove, &QPushButton::clicked, this, [this] { deleteRow(grid_->currentIndex().row()); });
    auto* back = new QPushButton(QStringLiteral("<< DOCUMENTO  MOVIMIENTO"), this);
    back->setObjectName(QStringLiteral("btnDocumento"));
    back->setAutoDefault(false);
    // QDialog::accept ends in done(), so this button runs the same close steps as any other way
    // out.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    // Two copies in the KV layout; hidden, as it was at design time.
    auto* copies = new QPushButton(QStringLiteral("Copias"), this);
    copies->setObjectName(QStringLiteral("btnCopias"));
    copies->setAutoDefault(false);
    copies->hide();
    // Prints the document in layout "KV" with two copies.
    connect(copies, &QPushButton::clicked, this, [this] {
        services_.print(
            DocumentPrint{
                .document = key_, .type = choice_.type, .layout = QStringLiteral("KV"), .copies = 2},
            this);
    });
    buttons->addWidget(print);
    buttons->addWidget(copies);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);

    // The lines are loaded before currentChanged is connected, so filling the model cannot start
    // the leave and post checks.
    loadLines();
    header_->reload();
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmMovimientoBodega::cellMoved);
    connect(grid_, &QTableView::doubleClicked, this, &TFrmMovimientoBodega::cellDoubleClicked);
    resize(1100, 600);
}

TFrmMovimientoBodega::~TFrmMovimientoBodega() = default;

// Types without sub-items skip the lookup and show an empty name.
QString TFrmMovimientoBodega::subItemName(const MovementLine& line) const {
    if (!choice_.type.subItems) return {};
    return LineRules::subItemName(session_, line.producto, line.subproducto);
}

// Resetting the model can move the current index; moving_ keeps cellMoved from checking or posting
// during the reset.
void TFrmMovimientoBodega::loadLines() {
    moving_ = true;
    model_->setLines(DocumentLines::read(session_, key_),
                     [this](const MovementLine& l) { return subItemName(l); });
    moving_ = false;
    showTotals();
}

// The totals come from the stored document and are not summed from the grid, so they count only
// lines already posted.
void TFrmMovimientoBodega::showTotals() {
    const StoredTotals t = DocumentLines::totals(session_, key_);
    subtotal_->setText(numbers::formatValue(t.subtotal, kMoney));
    descuento_->setText(numbers::formatValue(t.descuento, kMoney));
    iva_->setText(numbers::formatValue(t.iva, kMoney));
    neto_->setText(numbers::formatValue(t.neto, kMoney));
}

bool TFrmMovimientoBodega::saveHeader() {
    return header_->save();
}

QString TFrmMovimientoBodega::balanceStatus() const {
    return balanceStatus_->text();
}

void TFrmMovimientoBodega::setCurrentCell(int row, int column) {
    grid_->setCurrentIndex(model_->index(row, column));
}

// A row outside the grid, such as -1 when there is no current cell, passes. This lets print, done
// and eventFilter call it without checking first.
bool TFrmMovimientoBodega::leaveCell(int row, int column) {
    if (row < 0 || row >= model_->rowCount()) return true;
    auto& messages = ui::Messages::current();
    LineGridModel& m = *model_;
    switch (column) {
    case C::Producto: {
        const QString typed = m.text(row, C::Producto);
        // An empty item passes, so a blank new row can be left.
        if (typed.isEmpty()) return true;
        const auto item = LineCellRules::item(session_, typed);
        // An item that is not found refuses and keeps the cursor in the cell.
        if (!item) return false;
        // The defaults follow a new item only, so revisiting the cell keeps what was typed since. An
        // item of the cost-centre group takes them only with a centre that exists, so the question
        // comes back until one is given or the item is changed.
        if (m.defaultsFrom(row) == item->producto) return true;
        m.setCell(row, C::Producto, item->producto);
        m.setCell(row, C::Nombre, item->nombre);
        m.setCell(row, C::Referencia, item->referencia);
        m.setCell(row, C::Unidad, item->unidad);
        m.setCell(row, C::CCostos, LineCellRules::kDefaultCostCentre);
        // The price is worked out from the number already in the cell, the item, the document type
        // and the valued-issues option.
        m.setCell(
            row, C::Valor,
            LineCellRules::priceForItem(m.number(row, C::Valor), *item, choice_.type, choice_.valuedIssues));
        if (item->grupo == LineCellRules::kCostCentreGroup) {
            const auto centre = messages.askText(this, QStringLiteral("Centro de Costos"),
                                                 QStringLiteral("Codigo Centro de Costos"));
            if (!centre || centre->trimmed().isEmpty() ||
                !LineCellRules::costCentreExists(session_, centre->trimmed()))
                return false;
            m.setCell(row, C::CCostos, centre->trimmed());
        }
        m.setDefaultsFrom(row, item->producto);
        return true;
    }
    // The sub-item cell is checked only for types that have sub-items, and only once the line has
    // an item.
    case C::SubP: {
        if (!choice_.type.subItems || m.text(row, C::Producto).isEmpty()) return true;
        const QString typed = m.text(row, C::SubP);
        // A typed sub-item passes only when its name is not kNoSubItem. Otherwise the lookup opens
        // and the picked number fills the cell. The result is false either way, so the user leaves
        // the cell again, and that second leave then passes the check.
        if (!typed.isEmpty() && LineRules::subItemName(session_, m.text(row, C::Producto).toInt(),
                                                       typed.toInt()) != LineRules::kNoSubItem)
            return true;
        if (const auto chosen =
                ui::pick(session_, master::subItemLookup(m.text(row, C::Producto).toInt()), this))
            m.setCell(row, C::SubP, master::subItemNumber(*chosen));
        return false;
    }
    case C::Cantidad: {
        if (m.unreadable(row, C::Cantidad)) {
            messages.warning(this, notANumber(C::Cantidad));
            return false;
        }
        // signedQuantity may change the sign to match the document type. The cell is rewritten
        // when the value changes, or when only its text differs from the formatted quantity.
        const double typed = m.number(row, C::Cantidad);
        const double quantity = LineCellRules::signedQuantity(typed, choice_.type);
        if (quantity != typed || m.text(row, C::Cantidad) != numbers::formatValue(quantity, kQuantity))
            m.setCell(row, C::Cantidad, quantity);
        // The balance check is skipped for sub-item types, and for lines with no item or an
        // unknown one.
        if (choice_.type.subItems || m.text(row, C::Producto).isEmpty()) return true;
        const auto item = LineCellRules::item(session_, m.text(row, C::Producto));
        if (!item) return true;
        if (choice_.type.purchaseOrder)
            conversionStatus_->setText(
                OrderLoading::unitHint(session_, key_, item->producto, m.text(row, C::Unidad)));
        const double balance =
            LineCellRules::warehouseBalance(session_, key_.empresa, item->producto, bodega_);
        balanceStatus_->setText(LineCellRules::balanceText(balance, *item));
        // A stored line passes the quantity it already has in the document, and a new line passes
        // 0, for checkBalance to weigh against the warehouse balance.
        const QString refusal = LineCellRules::checkBalance(
            quantity, balance, m.isNew(row) ? 0 : m.stored(row).cantidad, choice_.type);
        if (!refusal.isEmpty()) {
            messages.warning(this, refusal);
            return false;
        }
        return true;
    }
    case C::CCostos: {
        const QString centre = m.text(row, C::CCostos);
        if (centre.isEmpty() || LineCellRules::costCentreExists(session_, centre)) return true;
        messages.warning(this, LineCellRules::kNoCostCentre);
        return false;
    }
    case C::Valor:
    case C::PctDescuento: {
        const QString refusal = numberRefusal(row);
        if (refusal.isEmpty()) return true;
        messages.warning(this, refusal);
        return false;
    }
    // On a new line, the price is worked out again from the typed subtotal and the subtotal the
    // cell held when the cursor entered it. When priceFromSubtotal gives no value, the price stays
    // as it was.
    case C::Subtotal: {
        if (m.unreadable(row, C::Subtotal)) {
            messages.warning(this, notANumber(C::Subtotal));
            return false;
        }
        if (!m.isNew(row)) return true;
        const auto price = LineCellRules::priceFromSubtotal(m.number(row, C::Subtotal), subtotalBefore_,
                                                            m.number(row, C::Cantidad));
        if (price) m.setCell(row, C::Valor, *price);
        return true;
    }
    default:
        return true;
    }
}

QString TFrmMovimientoBodega::numberRefusal(int row) const {
    // Returns the message for the first unreadable column, in the order Cantidad, Valor,
    // PctDescuento, Subtotal. The discount range includes its ends: 0 and 100 pass, while 100.5 or
    // -1 are refused.
    for (int column : {C::Cantidad, C::Valor, C::PctDescuento, C::Subtotal})
        if (model_->unreadable(row, column)) return notANumber(column);
    const double discount = model_->number(row, C::PctDescuento);
    if (discount < 0 || discount > 100) return kBadDiscount;
    return {};
}

bool TFrmMovimientoBodega::postRow(int row) {
    // A row with no item, or a stored row that has not changed, has nothing to write and passes.
    if (row < 0 || row >= model_->rowCount() || model_->text(row, C::Producto).isEmpty()) return true;
    if (!model_->isNew(row) && !model_->isDirty(row)) return true;
    // A refused line gives up what was typed into it: a stored line shows its stored values again
    // and a new one is emptied, so the user can always go on or close the window.
    const auto refuse = [&](const QString& text) {
        if (!text.isEmpty()) ui::Messages::current().warning(this, text);
        model_->revert(row);
        return false;
    };
    if (const QString refusal = numberRefusal(row); !refusal.isEmpty()) return refuse(refusal);
    // An item of the cost-centre group is written only with the centre it was asked for.
    const auto item = LineCellRules::item(session_, model_->text(row, C::Producto));
    // Runs the Producto leave again for a cost-centre item whose defaults were never recorded,
    // which asks for the centre once more.
    if (item && item->grupo == LineCellRules::kCostCentreGroup &&
        model_->defaultsFrom(row) != item->producto && !leaveCell(row, C::Producto))
        return refuse({});
    LineOptions options;
    options.valuedIssues = choice_.valuedIssues;
    options.vatWithDiscount = choice_.vatWithDiscount;
    // The two texts passed to the callback are not used; the fixed question is asked.
    options.confirmConversion = [this](const QString&, const QString&) {
        return ui::Messages::current().confirm(this, LineRules::kConvertQuestion);
    };
    // When the last row is posted, a new empty row is appended, so a blank line is always ready
    // below.
    const bool wasLast = row == model_->rowCount() - 1;
    PostedLine posted;
    // When the guard reports a failure, the row is reverted with no further warning of its own.
    if (!ui::guard(this, [&] {
            posted = rules_.post(key_, model_->lineOf(row, bodega_), model_->isNew(row), options);
        }))
        return refuse({});
    // The row shows the line as the rules wrote it, with its sub-item name, and that line may
    // differ from what was typed.
    model_->showLine(row, posted.line, subItemName(posted.line));
    conversionStatus_->setText(posted.conversion);
    if (wasLast) model_->appendEmptyRow();
    showTotals();
    return true;
}

bool TFrmMovimientoBodega::deleteRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return false;
    // A new row holds nothing stored. It is dropped from the grid unless it is the last one, which
    // stays as the blank entry row, and the result is true in both cases.
    if (model_->isNew(row)) {
        if (row < model_->rowCount() - 1) model_->removeLine(row);
        return true;
    }
    if (!ui::Messages::current().confirm(
            this, QStringLiteral("¿Borrar la línea %1?").arg(model_->text(row, C::Linea))))
        return false;
    if (!ui::guard(this, [&] { rules_.remove(key_, model_->stored(row).linea); })) return false;
    // moving_ stops the current-index change caused by the removal from running leave and post on
    // a row that is gone.
    moving_ = true;
    model_->removeLine(row);
    moving_ = false;
    showTotals();
    return true;
}

void TFrmMovimientoBodega::cellMoved(const QModelIndex& current, const QModelIndex& previous) {
    const int row = current.row(), column = current.column();
    const int previousRow = previous.row(), previousColumn = previous.column();
    // Cursor moves made by the window itself are ignored, and so is the first placement of the
    // cursor, when there is no previous row.
    if (moving_ || previousRow < 0) return;
    const auto back = [&] {
        moving_ = true;
        setCurrentCell(previousRow, previousColumn);
        moving_ = false;
    };
    // The cell being left is checked first; the line is posted only when the cursor leaves its
    // row. Either refusal puts the cursor back under moving_, so restoring it does not run the
    // checks again.
    if (previousColumn >= 0 && !leaveCell(previousRow, previousColumn)) return back();
    if (row != previousRow && !postRow(previousRow)) return back();
    // Records the subtotal as the user enters the cell; the Subtotal leave in leaveCell uses it to
    // derive a price.
    if (column == C::Subtotal && row >= 0) subtotalBefore_ = model_->number(row, C::Subtotal);
    // With the barcode reader on, entering the item cell asks for a code. A code that is found
    // fills item, a quantity of 1 signed for the type, and the unit price. The row is marked dirty
    // so that leaving it writes the line.
    if (column == C::Producto && row >= 0 && barcodes_->isChecked()) {
        const auto code = ui::Messages::current().askText(this, QStringLiteral("Lector de Barras"),
                                                          QStringLiteral("Ingrese el Codigo de Barras"));
        if (const auto item = code ? LineCellRules::itemByBarcode(session_, *code) : std::nullopt) {
            model_->setCell(row, C::Producto, item->producto);
            model_->setCell(row, C::Cantidad, LineCellRules::signedQuantity(1, choice_.type));
            model_->setCell(row, C::Valor, item->valorUnidad);
            model_->markDirty(row);
        }
    }
}

void TFrmMovimientoBodega::cellDoubleClicked(const QModelIndex& index) {
    const int row = index.row(), column = index.column();
    // The picked item is followed at once by the Producto leave, which fills the defaults. Its
    // result is ignored here, because the cursor has not moved.
    if (column == C::Producto) {
        if (const auto chosen = ui::pick(session_, master::itemLookup(), this)) {
            model_->setCell(row, C::Producto, master::itemNumber(*chosen));
            model_->markDirty(row);
            leaveCell(row, C::Producto);
        }
    } else if (column == C::CCostos) {
        if (const auto chosen = ui::pick(session_, master::costCentreLookup(), this)) {
            model_->setCell(row, C::CCostos, master::costCentreCode(*chosen));
            model_->markDirty(row);
        }
    } else if (column == C::SubP) {
        leaveCell(row, C::SubP);
    } else if (column == C::Valor && !model_->isNew(row)) {
        // Price and name changes apply only to stored lines. The grid is loaded again only when
        // the service reports a change.
        if (services_.priceCalculator(key_, model_->stored(row).linea, this)) loadLines();
    } else if (column == C::Nombre && !model_->isNew(row)) {
        if (services_.nameChange(key_, model_->stored(row).linea, this)) loadLines();
    }
}

bool TFrmMovimientoBodega::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up, Down, Return and Enter all move forward. The loop steps to the next column, wrapping
        // to Producto on the next row, and skips hidden columns and columns the type does not let
        // the user edit.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Along the line: to the next cell the user can type into, then to the next line.
            int row = grid_->currentIndex().row(), column = grid_->currentIndex().column();
            do {
                if (++column >= C::ColumnCount) {
                    column = C::Producto;
                    ++row;
                }
            } while (row < model_->rowCount() &&
                     (grid_->isColumnHidden(column) || !LineGridModel::editable(column, choice_.type)));
            // Stepping past the last row posts the current line directly. When that line was the
            // last and got written, the cursor goes to the item cell of the new empty row;
            // otherwise it goes to the item cell of the same last row.
            if (row >= model_->rowCount()) {
                const QModelIndex at = grid_->currentIndex();
                if (!leaveCell(at.row(), at.column()) || !postRow(at.row())) return true;
                row = model_->rowCount() - 1;
                column = C::Producto;
            }
            setCurrentCell(row, column);
            // The key is consumed, so the view's own handling of it never runs.
            return true;
        }
        if (key == Qt::Key_Delete && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)) {
            deleteRow(grid_->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFrmMovimientoBodega::print() {
    // The header and the current line must both be written before anything is printed.
    if (!saveHeader()) return false;
    const QModelIndex at = grid_->currentIndex();
    if (!leaveCell(at.row(), at.column()) || !postRow(at.row())) return false;
    const bool done = ui::guard(this, [&] {
        // The typed withholding percent is applied first, and the header panel is reloaded so it
        // shows the result before the order receipt is finished.
        DocumentCompletion::applyRetention(session_, key_,
                                           DocumentCompletion::readPercent(retention_->text()));
        header_->reload();
        DocumentCompletion::finishOrderReceipt(session_, key_, choice_.type);
        DocumentPrint request{.document = key_, .type = choice_.type};
        // For the point-of-sale layout, the files are written to the default folder, and the
        // request is given its own layout and the type's name as title. A type whose informe is 0
        // prints nothing.
        if (choice_.type.informe == PosExport::kLayout) {
            PosExport::write(session_, key_, PosExport::defaultFolder());
            request.layout = QStringLiteral("8");
            request.title = choice_.type.nombre;
        }
        if (choice_.type.informe != 0) services_.print(request, this);
    });
    if (!done) return false;
    showTotals();
    return true;
}

// Reject and Escape reach done() too, so every close runs these steps.
void TFrmMovimientoBodega::done(int result) {
    // Typed header fields are stored first, and refused ones keep the window open. A line still being
    // typed is written too; one that is refused gives up what was typed, and the window closes.
    if (!saveHeader()) return;
    const QModelIndex at = grid_->currentIndex();
    if (at.row() >= 0 && (!leaveCell(at.row(), at.column()) || !postRow(at.row()))) model_->revert(at.row());
    auto& messages = ui::Messages::current();
    const double percent = DocumentCompletion::readPercent(retention_->text());
    // Posting to accounting needs both confirmations, and the withholding is applied only when
    // posting and the percent is above zero. Closing the document runs inside the same guard,
    // after the posting. The dialog closes whatever the guard reports.
    ui::guard(this, [&] {
        if (DocumentCompletion::postsToAccounting(choice_.type) &&
            messages.confirm(this, QStringLiteral("Esta seguro(a) que desea Contabilizar?")) &&
            messages.confirm(this, QStringLiteral("( Ojo ).... Contabilizo ?"))) {
            if (percent > 0) DocumentCompletion::applyRetention(session_, key_, percent);
            header_->reload();
            services_.post(DocumentCompletion::postingRequest(session_, key_, choice_.costOfSales), this);
        }
        DocumentCompletion::close(session_, key_);
    });
    QDialog::done(result);
}

} // namespace movements
