#pragma once
// The editable grid of a master window's detail rows (an item's prices, a third party's addresses):
// a detail Dataset linked to the window's dataset, shown through a DatasetModel with computed columns
// after the stored ones, cells typed in place, and a small navigator of its own ("+" asks for the new
// row's key, "-" deletes the current row). Every typed cell is written at once through the dataset,
// or through the window's own handler, inside ui::guard: a refusal is shown and nothing is written.

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"

#include <QGroupBox>
#include <functional>
#include <vector>

class QPushButton;
class QTableView;

namespace ui {

class DetailGrid;

struct DetailGridDeclaration {
    struct Column {
        QString column{}; // a column of the table; empty for a computed column
        QString caption{};
        QString mask{};
        bool editable = true;
        // A computed column: its value from the stored row.
        std::function<QVariant(const db::Row&)> compute{};
    };
    QString title{};
    QString table{};
    QStringList linkColumns{};   // of the detail table
    QStringList masterColumns{}; // of the window's table; empty: the same names
    std::vector<Column> columns{};
    // The column a new row is asked for, and the label of that question.
    QString keyColumn{};
    QString keyPrompt{};
    // Fills a new row after its link and key columns.
    std::function<void(db::Dataset&)> defaults{};
    // Before a row is written (new or changed): columns that follow others; throws db::Refusal to refuse.
    std::function<void(db::Dataset&)> beforePost{};
    // A typed cell the window writes itself (a rule that computes the row); true when it did. The
    // grid then reads its rows again.
    std::function<bool(const db::Row& stored, const QString& column, const QVariant& typed)> cellTyped{};
};

// The DatasetModel of a detail grid: computed columns after the stored ones, and stored cells typed
// in place.
class DetailModel : public db::DatasetModel {
    Q_OBJECT
  public:
    DetailModel(db::Dataset& dataset, const DetailGridDeclaration& declaration, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The declared column shown at `section`.
    const DetailGridDeclaration::Column& declared(int section) const;
    std::function<bool(int row, const QString& column, const QVariant& value)> onTyped;

  private:
    const DetailGridDeclaration& declaration_;
    std::vector<int> stored_;   // per declared column: its index among the model's stored columns, or -1
    std::vector<int> sections_; // per section: the declared column
};

class DetailGrid : public QGroupBox {
    Q_OBJECT
  public:
    // `master` is the window's dataset; the detail opens at once and follows it.
    DetailGrid(db::Session& session, db::Dataset& master, DetailGridDeclaration declaration,
               QWidget* parent = nullptr);

    db::Dataset& dataset() const { return *data_; }
    DetailModel& model() const { return *model_; }
    QTableView* view() const { return view_; }
    const DetailGridDeclaration& declaration() const { return declaration_; }

    // What a typed cell does: the window's handler or the dataset, then the rows read again. False
    // after showing why it was refused.
    bool type(int row, const QString& column, const QVariant& value);
    // "+": asks for the key and writes the new row with its defaults.
    bool addRow();
    // "-": deletes the grid's current row after asking.
    bool removeRow();
    // The grid's current row as stored, if any.
    std::optional<db::Row> currentRow() const;
    void reload();

  private:
    bool positionOn(int row);

    DetailGridDeclaration declaration_;
    db::Dataset& master_;
    db::Dataset* data_ = nullptr;
    DetailModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};

} // namespace ui
