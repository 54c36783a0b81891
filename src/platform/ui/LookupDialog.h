#pragma once
// The modal search dialog a work window opens to pick a row of one table: a search box that moves
// to the nearest row as the user types, a "Selección" group that sets the order of the rows, a grid,
// and OK and Cancel. What it shows comes from a db::LookupDeclaration.
//
// A caller asks with ui::pick, which returns the chosen row. OK, Enter or a double click choose the
// current row. Cancel, Esc and the close box choose nothing, and neither does OK on an empty grid,
// which closes the dialog as Rejected.

#include "platform/db/LookupDeclaration.h"
#include "platform/db/Row.h"

#include <QDialog>
#include <QVariantList>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace db {
class Dataset;
class DatasetModel;
class Session;
} // namespace db

namespace ui {

class LookupDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens the table in its opening order on the first row; a DbError while reading it propagates.
    LookupDialog(db::Session& session, db::LookupDeclaration declaration, QWidget* parent = nullptr);
    ~LookupDialog() override;

    const db::LookupDeclaration& declaration() const { return declaration_; }
    db::Dataset& dataset() const { return *data_; }
    db::DatasetModel& model() const { return *model_; }
    QLineEdit* searchBox() const { return search_; }
    QTableView* grid() const { return grid_; }
    QRadioButton* orderButton(int index) const;

    // Takes the current row and closes: Accepted, or Rejected on an empty grid.
    void choose();
    // The row choose() took; nothing before that and after a choice on an empty grid.
    const std::optional<db::Row>& chosen() const { return chosen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void searchTyped(const QString& text);
    void orderChosen(int index);
    void followInGrid();
    void gridMoved(int row);
    // The values of the declaration's fixed columns that `order` starts with.
    QVariantList searchPrefix(const QStringList& order) const;
    // Runs a move of the dataset, telling the user what the database refused.
    template <typename Move> void move(Move&& m);

    db::LookupDeclaration declaration_;
    db::Dataset* data_ = nullptr;
    db::DatasetModel* model_ = nullptr;
    QLabel* label_ = nullptr;
    QLineEdit* search_ = nullptr;
    QButtonGroup* orders_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool following_ = false;
    std::optional<db::Row> chosen_;
};

// Shows the search modally and returns the chosen row, or nothing when the user cancelled or chose on
// an empty grid. A DbError while opening the table propagates.
std::optional<db::Row> pick(db::Session& session, const db::LookupDeclaration& declaration,
                            QWidget* parent = nullptr);

// Shows the search as a plain browser, as the menu opens it: what the user chooses is not used, and a
// database that refuses to open the table is told to the user.
void browse(db::Session& session, const db::LookupDeclaration& declaration, QWidget* parent = nullptr);

} // namespace ui
