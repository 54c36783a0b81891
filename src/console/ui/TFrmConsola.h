#pragma once
// Program 12, "Consola de Datos": any table of the inventory database browsed and filtered, any
// statement run as typed, and the grid copied into a spreadsheet. It reads unless "Permitir cambios"
// is ticked (never at opening); then its changes wait in one transaction for "Confirmar" or "Deshacer".

#include "console/DataConsole.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace sheet {
class Workbook;
}

namespace console {

class ResultModel;

class TFrmConsola : public QDialog {
    Q_OBJECT
  public:
    // How a finished copy reaches the user: by default saved beside the other temporary files and
    // opened with the desktop's spreadsheet program.
    using ShowSheet = std::function<void(sheet::Workbook& book, const QString& title)>;

    explicit TFrmConsola(db::Session& session, QWidget* parent = nullptr, ShowSheet show = {});
    ~TFrmConsola() override;

    ResultModel& model() { return *model_; }
    DataConsole& console() { return console_; }

    void openTable();
    void applyFilter();
    void executeSql();
    void exportGrid();
    void confirmChanges();
    void undoChanges();

    void reject() override; // asks what to do with waiting changes

  private:
    void show(DataConsole::Outcome outcome, const QString& select);
    void refreshTransaction();

    DataConsole console_;
    ShowSheet showSheet_;
    ResultModel* model_;
    QString shownSelect_; // the SELECT the grid shows, run again by the copy
    QComboBox* table_;
    QLineEdit* filter_;
    QPlainTextEdit* sql_;
    QTableView* grid_;
    QPushButton* export_;
    QCheckBox* allowChanges_;
    QPushButton* confirm_;
    QPushButton* undo_;
    QLabel* transaction_;
    QLabel* status_;
};

} // namespace console
