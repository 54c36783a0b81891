#pragma once
// Program 217, "Excel Movimiento": sales and entries by item and one document type by item and cost
// centre, shown in a grid and copied into sheets.

#include "platform/ui/WindowContext.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace reports {

class TFrmVentasProductos : public QDialog {
    Q_OBJECT
  public:
    TFrmVentasProductos(const ui::WindowContext& context, QWidget* parent = nullptr,
                        ReportOutput sheetOutput = {});

  private:
    std::shared_ptr<const report::ReportData> prepare(const QString& report);
    void validate(const QString& report);
    void copy(const QString& report);

    ui::WindowContext context_;
    ReportOutput copy_;
    QComboBox* company_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* type_;
    QTableWidget* grid_;
    QLabel* status_;
};

} // namespace reports
