/*
 * Declares both dialogs with the same shape: each keeps a copy of its window context, the output
 * callback that receives the prepared report (outputDialog() unless the caller passes another),
 * the company choice list and the widgets print reads.
 */
#pragma once
// Programs 208 "Resumen Entradas a Almacen" (entries summarised by item) and 209 "Resumen Salidas de
// Almacen" (issues by cost centre): a company, a period and ranges.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace reports {

class TFrmInformeResumido : public QDialog {
    Q_OBJECT
  public:
    TFrmInformeResumido(const ui::WindowContext& context, QWidget* parent = nullptr,
                        ReportOutput output = outputDialog());

  private:
    // Called from the print buttons; reads the widgets into report parameters.
    void print();

    ui::WindowContext context_;
    ReportOutput output_;
    std::vector<CompanyChoice> companies_;
    QComboBox* company_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* first_;
    QLineEdit* last_;
    // Only the numeric radio is stored; its state alone decides the ORDEN parameter.
    QRadioButton* numeric_;
};

class TFrmInformeSalidas : public QDialog {
    Q_OBJECT
  public:
    TFrmInformeSalidas(const ui::WindowContext& context, QWidget* parent = nullptr,
                       ReportOutput output = outputDialog());

  private:
    void print();

    ui::WindowContext context_;
    ReportOutput output_;
    std::vector<CompanyChoice> companies_;
    QComboBox* company_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLineEdit* firstCentre_;
    QLineEdit* lastCentre_;
    QRadioButton* numeric_;
    // Decides TOTALIZAR; the No Totalizar radio is not stored.
    QRadioButton* totals_;
};

} // namespace reports
