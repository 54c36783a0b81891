#pragma once
// "Excel Movimiento" of the kardex window's "Kardex": the items of a range and their kardex at cost
// copied into a sheet, formatted ("Copiar ") or one row per movement ("Copiar Plano").

#include "platform/ui/WindowContext.h"
#include "reports/ui/InventoryReportServices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace reports {

class TFrmKardexExcel : public QDialog {
    Q_OBJECT
  public:
    TFrmKardexExcel(const ui::WindowContext& context, const KardexSelection& selection,
                    QWidget* parent = nullptr, ReportOutput sheetOutput = {});

    // "Validar Informacion": the item list again; false (after telling which field) for a bad range.
    bool validate();

  private:
    void copy(const QString& report);

    ui::WindowContext context_;
    ReportOutput copy_;
    QComboBox* company_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* firstItem_;
    QLineEdit* lastItem_;
    QTableWidget* items_;
    QLabel* status_;
};

} // namespace reports
