#pragma once
// Programs 205 and 206, "MOVIMIENTO DE ALMACEN": the balance printouts of a company at its cut-off
// date (one list, by group and sub-group with its spreadsheet copy, items with their suppliers) and
// the balance by group.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace reports {

// The company chooser both windows share, with the company's cut-off date beside it.
class CompanyPanel;

class TFrmInformesSaldos : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesSaldos(const ui::WindowContext& context, QWidget* parent = nullptr,
                       ReportOutput output = outputDialog());

    // Where the "G y S" copy is written before it is shown.
    void setSpreadsheetPath(const QString& path) { sheetPath_ = path; }

  private:
    void print(const QString& report);

    ui::WindowContext context_;
    ReportOutput output_;
    QString sheetPath_;
    std::vector<CompanyChoice> companies_;
    QComboBox* company_;
    QLabel* cutOff_;
    QLineEdit* first_;
    QLineEdit* last_;
    QRadioButton* alphabetic_;
    QRadioButton* average_;
    QRadioButton* salePrice_;
    QRadioButton* purchasePrice_;
    QCheckBox* excel_;
};

class TFrmInformesSaldosGr : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesSaldosGr(const ui::WindowContext& context, QWidget* parent = nullptr,
                         ReportOutput output = outputDialog());

  private:
    ui::WindowContext context_;
    ReportOutput output_;
    std::vector<CompanyChoice> companies_;
    QComboBox* company_;
    QLabel* cutOff_;
    QLineEdit* first_;
    QLineEdit* last_;
};

} // namespace reports
