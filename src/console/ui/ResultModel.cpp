/*
 * Feeds a QTableView from a db::Statement cursor in pages of kPage rows. setCursor takes the
 * cursor, reads its column names and loads the first page, and the view's canFetchMore/fetchMore
 * calls pull more pages until next() reports the end, when the cursor is closed and dropped.
 * atEnd_ is true whenever no cursor is left to read, so release() and clear() stop fetching; rows
 * already read stay until clear() or the next setCursor.
 */
#include "console/ui/ResultModel.h"

#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"

namespace console {

ResultModel::ResultModel(QObject* parent) : QAbstractTableModel(parent) {}

ResultModel::~ResultModel() = default;

void ResultModel::setCursor(std::unique_ptr<db::Statement> cursor) {
    beginResetModel();
    cursor_ = std::move(cursor);
    columns_ = cursor_ ? cursor_->columnNames() : QStringList();
    rows_.clear();
    atEnd_ = !cursor_;
    endResetModel();
    if (canFetchMore({})) fetchMore({});
}

void ResultModel::release() {
    if (cursor_) cursor_->close();
    cursor_.reset();
    atEnd_ = true;
}

void ResultModel::clear() {
    beginResetModel();
    release();
    columns_.clear();
    rows_.clear();
    endResetModel();
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const auto& row = rows_[size_t(index.row())];
    if (index.column() >= int(row.size())) return {};
    const QVariant& v = row[size_t(index.column())];
    if (role == Qt::DisplayRole) return numbers::formatValue(v);
    if (role == Qt::TextAlignmentRole) {
        const int t = v.typeId();
        // Numeric types align right and anything else (text, dates, null) aligns left, all centred
        // vertically.
        const bool number = t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong ||
                            t == QMetaType::Float || t == QMetaType::Short;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section < columns_.size() ? columns_[section] : QVariant();
    // Rows are numbered from 1: section 0 shows 1.
    return section + 1;
}

bool ResultModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !atEnd_;
}

void ResultModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || atEnd_ || !cursor_) return;
    std::vector<std::vector<QVariant>> page;
    // With 450 rows, setCursor reads 200 and two fetchMore calls read 200 and then 50, the last
    // hitting the end and closing the cursor. With exactly 400, the third call reads nothing,
    // closes the cursor and inserts no rows.
    while (int(page.size()) < kPage) {
        if (!cursor_->next()) {
            atEnd_ = true;
            break;
        }
        page.push_back(cursor_->row().values());
    }
    if (atEnd_) {
        cursor_->close();
        cursor_.reset();
    }
    if (page.empty()) return;
    // The page is gathered first so beginInsertRows can announce its exact range, e.g. rows 200 to
    // 399 for the second page.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    for (auto& r : page)
        rows_.push_back(std::move(r));
    endInsertRows();
}

} // namespace console
