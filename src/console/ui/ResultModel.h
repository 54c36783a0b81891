#pragma once
// The console's grid: the rows of an open cursor, read a page at a time as the view scrolls, shown as
// display text. The model owns the cursor; release() closes it and keeps the rows read so far.

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace db {
class Statement;
}

namespace console {

class ResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kPage = 200;

    explicit ResultModel(QObject* parent = nullptr);
    ~ResultModel() override;

    // Shows the cursor's columns and its first page.
    void setCursor(std::unique_ptr<db::Statement> cursor);
    // Closes the cursor (before its transaction ends); the rows read stay.
    void release();
    void clear();
    bool hasRows() const { return !rows_.empty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    std::unique_ptr<db::Statement> cursor_;
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    bool atEnd_ = true;
};

} // namespace console
