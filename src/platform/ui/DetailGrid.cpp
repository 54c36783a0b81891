/*
 * Builds a master window's detail grid. DetailModel maps each declared column either to a stored
 * column of the detail dataset or to a computed value. DetailGrid owns that dataset, the model,
 * the view and the "+" and "-" buttons. A typed cell goes from the view through
 * DetailModel::setData to the onTyped hook, which DetailGrid points at type(). type() positions
 * the dataset on the row, converts and compares the value, then lets the window's cellTyped
 * handler or the dataset write it. Every change runs inside ui::guard and ends with reload(),
 * after which the current cell is put back by row and column.
 */
#include "platform/ui/DetailGrid.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// Lists the dataset columns the model loads, in declared order, leaving out computed columns
// (those with an empty name); for codigo, a computed one and precio it gives codigo, precio.
QStringList storedColumns(const DetailGridDeclaration& d) {
    QStringList out;
    for (const auto& c : d.columns)
        if (!c.column.isEmpty()) out << c.column;
    return out;
}

// Decides whether typed text is parsed as a number before it is written; a column of any other
// type gets the text itself.
bool isNumeric(const db::DatasetColumn& c) {
    return c.type == QMetaType::Double || c.type == QMetaType::Int || c.type == QMetaType::LongLong ||
           c.type == QMetaType::Short;
}

} // namespace

DetailModel::DetailModel(db::Dataset& dataset, const DetailGridDeclaration& declaration, QObject* parent)
    : db::DatasetModel(dataset, storedColumns(declaration), parent), declaration_(declaration) {
    int stored = 0;
    for (size_t i = 0; i < declaration_.columns.size(); ++i) {
        // stored_ numbers only the stored columns: for codigo, computed, precio it becomes 0, -1,
        // 1, their positions in the list storedColumns gave the base model. sections_ maps section
        // i to declared column i.
        stored_.push_back(declaration_.columns[i].column.isEmpty() ? -1 : stored++);
        sections_.push_back(int(i));
    }
    // Masks follow the storedColumns order, so the n-th mask belongs to the n-th stored column.
    QStringList masks;
    for (const auto& c : declaration_.columns)
        if (!c.column.isEmpty()) masks << c.mask;
    setColumnMasks(masks);
}

const DetailGridDeclaration::Column& DetailModel::declared(int section) const {
    return declaration_.columns.at(size_t(sections_.at(size_t(section))));
}

int DetailModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sections_.size());
}

QVariant DetailModel::data(const QModelIndex& index, int role) const {
    // Rows past rowCount and columns past the declared ones give an empty value for every role.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const int stored = stored_.at(size_t(index.column()));
    if (stored >= 0) {
        // A stored cell is read from the base model at its stored position, which differs from the
        // section once a computed column stands before it.
        const QModelIndex at = createIndex(index.row(), stored);
        // Cells are typed as plain text (numbers without a mask), never in a spin box.
        if (role == Qt::EditRole) {
            const QVariant v = db::DatasetModel::data(at, Qt::EditRole);
            return v.isNull() ? QString() : numbers::formatValue(v);
        }
        return db::DatasetModel::data(at, role);
    }
    const auto& c = declared(index.column());
    // A computed column answers only DisplayRole, with compute applied to the stored row and
    // formatted with its mask; without compute it shows nothing.
    if (!c.compute) return {};
    if (role == Qt::DisplayRole) return numbers::formatValue(c.compute(rowAt(index.row())), c.mask);
    return {};
}

QVariant DetailModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        const auto& c = declared(section);
        // Without a caption the header is the column name, so a computed column without a caption
        // gets an empty header.
        return c.caption.isEmpty() ? c.column : c.caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DetailModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = db::DatasetModel::flags(index);
    if (index.isValid() && index.column() < columnCount()) {
        const auto& c = declared(index.column());
        // Only stored columns declared editable gain ItemIsEditable; computed columns never do.
        if (!c.column.isEmpty() && c.editable) f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DetailModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The model never keeps the value itself; it hands it to onTyped, which writes and reloads.
    // Without that hook every edit is refused.
    if (role != Qt::EditRole || !index.isValid() || !onTyped) return false;
    const auto& c = declared(index.column());
    if (c.column.isEmpty() || !c.editable) return false;
    return onTyped(index.row(), c.column, value);
}

DetailGrid::DetailGrid(db::Session& session, db::Dataset& master, DetailGridDeclaration declaration,
                       QWidget* parent)
    : QGroupBox(declaration.title, parent), declaration_(std::move(declaration)), master_(master) {
    setObjectName(QStringLiteral("grp") + declaration_.table);
    // The detail dataset follows `master` through linkColumns and masterColumns, and it is opened
    // before the model reads its rows.
    data_ = new db::Dataset(session,
                            db::DatasetDefinition{.table = declaration_.table,
                                                  .master = &master,
                                                  .linkColumns = declaration_.linkColumns,
                                                  .masterColumns = declaration_.masterColumns},
                            this);
    data_->open();
    model_ = new DetailModel(*data_, declaration_, this);
    model_->onTyped = [this](int row, const QString& column, const QVariant& value) {
        return type(row, column, value);
    };
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("grd") + declaration_.table);
    view_->setModel(model_);
    styleGrid(view_);
    // styleGrid makes the grid read-only with whole-row selection. These two lines restore editing
    // by double click or typing, and single-cell selection, so they must stay after styleGrid.
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);

    add_ = new QPushButton(QStringLiteral("+"), this);
    add_->setObjectName(QStringLiteral("btnAgregar") + declaration_.table);
    add_->setToolTip(QStringLiteral("Agregar"));
    add_->setAutoDefault(false);
    remove_ = new QPushButton(QStringLiteral("-"), this);
    remove_->setObjectName(QStringLiteral("btnBorrar") + declaration_.table);
    remove_->setToolTip(QStringLiteral("Borrar"));
    remove_->setAutoDefault(false);
    connect(add_, &QPushButton::clicked, this, [this] { addRow(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeRow(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    // reload() resets the model, and the new contents may need different widths.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { fitGridColumns(view_); });
    fitGridColumns(view_);
}

void DetailGrid::reload() {
    model_->reload();
}

std::optional<db::Row> DetailGrid::currentRow() const {
    const QModelIndex at = view_->currentIndex();
    if (!at.isValid() || at.row() >= model_->rowCount()) return std::nullopt;
    return model_->rowAt(at.row());
}

bool DetailGrid::positionOn(int row) {
    if (row < 0 || row >= model_->rowCount()) return false;
    // Moves the dataset's current row to the grid's row by its key values; false for a row out of
    // range or a key the dataset does not find.
    return data_->locateExact(data_->keyColumns(), model_->keyAt(row));
}

bool DetailGrid::type(int row, const QString& column, const QVariant& value) {
    bool done = false;
    guard(this, [&] {
        try {
            // When the row cannot be found the lambda ends without throwing, so nothing is written
            // and false comes back without a message.
            if (!positionOn(row)) return;
            const db::Row stored = data_->current();
            QVariant typed = value;
            // Text in a numeric column is parsed. Blank text stays as text. Unreadable text
            // becomes a warning shown by guard, and done stays false.
            if (isNumeric(data_->column(column)) && !value.toString().trimmed().isEmpty()) {
                const auto number = numbers::parseNumber(value.toString());
                if (!number)
                    throw db::Refusal(QStringLiteral("'%1' no es un número").arg(value.toString()),
                                      db::Refusal::Severity::Warning);
                typed = *number;
            }
            // A cell left as it was writes nothing: a rule that works on what is typed (VAT added
            // to a price) must not run again on what is stored.
            const QVariant was = stored[column];
            // For example, a stored 12.5 and typed text that parses to 12.5 compare equal, and
            // nothing is written. Text compares trimmed, so " ABC" equals "ABC". A null stored
            // value never equals a typed number.
            const bool same = typed.typeId() == QMetaType::Double
                                  ? (!was.isNull() && was.toDouble() == typed.toDouble())
                                  : (was.toString().trimmed() == typed.toString().trimmed());
            if (same) {
                done = true;
                return;
            }
            // When the window's handler takes the cell the dataset is not edited here; the reload
            // below shows what the handler wrote.
            if (declaration_.cellTyped && declaration_.cellTyped(stored, column, typed)) {
                done = true;
                return;
            }
            // edit, setValue, beforePost, post in this order, so beforePost sees the typed value
            // and can set dependent columns or refuse the row.
            data_->edit();
            data_->setValue(column, typed);
            if (declaration_.beforePost) declaration_.beforePost(*data_);
            data_->post();
            done = true;
        } catch (...) {
            // Any failure drops the pending edit before guard shows it, so the dataset is left on
            // its stored row.
            data_->cancel();
            throw;
        }
    });
    // Runs after success and refusal alike. The index is read before reload() resets the model,
    // and only its row and column are reused.
    const QModelIndex current = view_->currentIndex();
    reload();
    if (current.isValid() && current.row() < model_->rowCount())
        view_->setCurrentIndex(model_->index(current.row(), current.column()));
    return done;
}

bool DetailGrid::addRow() {
    // Detail rows go under a stored row of the window, never under one still being written.
    if (master_.state() != db::Dataset::State::Browse || master_.isEmpty()) {
        Messages::current().warning(this, QStringLiteral("Grabe primero el registro"));
        return false;
    }
    // A cancelled question or a blank key ends here with false and no message.
    const auto key = Messages::current().askText(this, declaration_.title, declaration_.keyPrompt);
    if (!key || key->trimmed().isEmpty()) return false;
    const bool added = guard(this, [&] {
        try {
            data_->insert();
            QVariant value = key->trimmed();
            // The key is parsed like a typed numeric cell; a text key is written trimmed.
            if (isNumeric(data_->column(declaration_.keyColumn))) {
                const auto number = numbers::parseNumber(*key);
                if (!number)
                    throw db::Refusal(QStringLiteral("'%1' no es un número").arg(key->trimmed()),
                                      db::Refusal::Severity::Warning);
                value = *number;
            }
            data_->setValue(declaration_.keyColumn, value);
            // defaults runs after the key is set and before beforePost, so beforePost also checks
            // what defaults filled.
            if (declaration_.defaults) declaration_.defaults(*data_);
            if (declaration_.beforePost) declaration_.beforePost(*data_);
            data_->post();
        } catch (...) {
            // A failed insert is cancelled, so no half-filled row stays in the dataset.
            data_->cancel();
            throw;
        }
    });
    reload();
    return added;
}

bool DetailGrid::removeRow() {
    const QModelIndex at = view_->currentIndex();
    // With no current cell nothing is asked and false comes back.
    if (!at.isValid()) return false;
    if (!Messages::current().confirm(this, QStringLiteral("¿Borrar el registro?"))) return false;
    const bool removed = guard(this, [&] {
        // If the row cannot be found nothing is deleted, yet guard still returns true.
        if (positionOn(at.row())) data_->remove();
    });
    reload();
    return removed;
}

} // namespace ui
