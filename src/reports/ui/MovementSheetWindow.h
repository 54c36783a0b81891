#pragma once
// The sheet windows program 202 opens ("&Listar" and the two consolidated sheets): the report's rows
// in a grid when the window opens (and on "Validar"), copied into a sheet by "Copiar " with the row in
// work in the status bar, then "Termino la Preparacion".

#include "platform/ui/WindowContext.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QTableWidget;

namespace reports {

class MovementSheetWindow : public QDialog {
    Q_OBJECT
  public:
    // Reads the rows again into the grid; false when the read failed (and was told).
    bool validate();
    // Reads the rows again and copies them into the sheet; false when either failed.
    bool copy();

    QTableWidget* grid() const { return grid_; }
    QString statusText() const;

  protected:
    struct Kind {
        const char* objectName;
        QString caption;
        const char* report;
        // The column the status bar names while a row is in work, and the words before it.
        const char* keyColumn;
        QString inWork;
        bool validateButton;
    };
    MovementSheetWindow(const ui::WindowContext& context, const Kind& kind, const QVariantMap& parameters,
                        QWidget* parent, ReportOutput sheetOutput);

  private:
    std::shared_ptr<const report::ReportData> read(bool showingRows);

    ui::WindowContext context_;
    Kind kind_;
    QVariantMap parameters_;
    ReportOutput copy_;
    QLabel* selection_;
    QTableWidget* grid_;
    QLabel* status_;
};

} // namespace reports
