#pragma once
// Program 207, "Bajo Consumo": the three slow-mover printouts of a company at its cut-off day.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace reports {

class TFrmBajoConsumo : public QDialog {
    Q_OBJECT
  public:
    TFrmBajoConsumo(const ui::WindowContext& context, QWidget* parent = nullptr,
                    ReportOutput output = outputDialog());

  private:
    void print(const char* report);

    ui::WindowContext context_;
    ReportOutput output_;
    std::vector<CompanyChoice> companies_;
    QComboBox* company_;
    QLabel* cutOff_;
    QLineEdit* first_;
    QLineEdit* last_;
    QDateEdit* until_;
    QRadioButton* alphabetic_;
};

} // namespace reports
