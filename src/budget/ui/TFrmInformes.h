#pragma once
// Program 100, "Informes Movimiento Vs Presupuesto": consumption against the budget of a period and
// of the year to date, by cost centre, item, item within cost centre and sub-group within cost centre.
// Each report is previewed and its period recorded as the company's last run.

#include "budget/ui/BudgetReportRun.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace budget {

class TFrmInformes : public QDialog {
    Q_OBJECT
  public:
    TFrmInformes(const ui::WindowContext& context, QWidget* parent = nullptr,
                 BudgetReportOutput output = budgetOutputDialog());

  protected:
    // A report button: its caption and the report it prints.
    struct Button {
        const char* caption;
        const QString* report;
    };
    // The window with another caption and buttons, with or without "Rompimiento de Página".
    TFrmInformes(const ui::WindowContext& context, QWidget* parent, BudgetReportOutput output,
                 const QString& caption, const QString& objectName, const std::vector<Button>& buttons,
                 bool pageBreak);

  private:
    // Fills "Número de Periodo A Listar" for the chosen kind: 1 to 12, 24 or 53, keeping the number.
    void fillPeriods();
    QChar kind() const;
    void print(const QString& report);

    ui::WindowContext context_;
    BudgetReportOutput output_;
    QComboBox* company_;
    QSpinBox* year_;
    QRadioButton* monthly_;
    QRadioButton* fortnightly_;
    QRadioButton* weekly_;
    QComboBox* period_;
    QCheckBox* pageBreak_;
};

} // namespace budget
