#pragma once
// The small grids of the budget window (the calendar, a cost centre's and item's periods, the
// increases): rows read through the budget rules, shown with their masks, and typed cells handed to
// the window, which writes them through the rules.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace budget {

class BudgetGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Column {
        QString caption{};
        QString mask{}; // numbers::formatValue's mask; empty: the plain value
        bool editable = false;
    };

    explicit BudgetGridModel(std::vector<Column> columns, QObject* parent = nullptr);

    void setRows(std::vector<QVariantList> rows);
    const QVariantList& rowAt(int row) const { return rows_.at(size_t(row)); }

    // A typed cell: its row, column and text. Returns the value now stored, or nullopt when it was
    // refused (after telling why); the cell then keeps what it showed.
    std::function<std::optional<QVariant>(int row, int column, const QString& typed)> onTyped{};

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    std::vector<Column> columns_;
    std::vector<QVariantList> rows_;
};

} // namespace budget
