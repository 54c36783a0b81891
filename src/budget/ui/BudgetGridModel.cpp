/*
 * Keeps a grid of variant rows under a column list fixed at construction. setRows replaces all
 * rows at once through a model reset. data shows each cell through its column's mask for display,
 * and without the mask for editing. A typed cell goes through setData to the onTyped callback,
 * which writes it elsewhere and returns the value to keep. Only then is the row's cell replaced
 * and dataChanged raised, so a refused entry leaves the grid showing what it showed before.
 */
#include "budget/ui/BudgetGridModel.h"

#include "platform/numbers/Format.h"

namespace budget {

BudgetGridModel::BudgetGridModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void BudgetGridModel::setRows(std::vector<QVariantList> rows) {
    // The reset brackets the swap, so attached views drop their indexes and selection before the
    // old rows are replaced.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Only the invisible root has children; a valid parent answers 0, so views never look for a tree
// below a cell.
int BudgetGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int BudgetGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant BudgetGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    // Rows may be shorter than the column list; QList::value returns an invalid QVariant past the
    // end, and that shows as an empty cell.
    const QVariant& v = rows_[size_t(index.row())].value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return v.isValid() ? numbers::formatValue(v, columns_[size_t(index.column())].mask) : QString();
    case Qt::EditRole:
        // Typed as text, read back with the fixed separators.
        return v.isValid() ? numbers::formatValue(v) : QString();
    // Only int and double values are right-aligned; a number held as text, or an empty cell, keeps
    // the view's default alignment.
    case Qt::TextAlignmentRole:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
            return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount()) return {};
    return columns_[size_t(section)].caption;
}

Qt::ItemFlags BudgetGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columnCount() && columns_[size_t(index.column())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool BudgetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags() gives no editable bit for an invalid index or a read-only column, so this one test
    // covers both; without onTyped nothing could be stored, so the edit is refused.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !onTyped) return false;
    const auto stored = onTyped(index.row(), index.column(), value.toString());
    if (!stored) return false;
    QVariantList& row = rows_[size_t(index.row())];
    // A row shorter than the edited column is padded first: a 3-entry row edited at column 5 gets
    // three invalid entries (indexes 3, 4 and 5) before index 5 is set.
    while (row.size() <= index.column())
        row.append(QVariant());
    row[index.column()] = *stored;
    emit dataChanged(index, index);
    return true;
}

} // namespace budget
