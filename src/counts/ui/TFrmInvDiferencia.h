#pragma once
// "Diferencia por toma de Inventario": the company's book balances against its scans, item by item,
// printed or copied to a spreadsheet.

#include "counts/ScanComparison.h"
#include "counts/ui/CountPrint.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace counts {

class TFrmInvDiferencia : public QDialog {
    Q_OBJECT
  public:
    TFrmInvDiferencia(const ui::WindowContext& context, QString empresa, QWidget* parent = nullptr,
                      CountOutput output = outputDialog());

    // Where "Pasar a Excel" writes its copy before it is shown.
    void setSpreadsheetPath(const QString& path) { sheetPath_ = path; }

  private:
    void toSpreadsheet();

    ui::WindowContext context_;
    QString empresa_;
    CountOutput output_;
    QString sheetPath_;
    std::vector<ComparisonRow> rows_;
    QTableWidget* grid_;
};

} // namespace counts
