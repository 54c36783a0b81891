#pragma once
// Program 216, "COMISIONES POR REFERENCIAS": the sales of a period by seller with each seller's
// commission.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace reports {

class TFrmComisiones : public QDialog {
    Q_OBJECT
  public:
    TFrmComisiones(const ui::WindowContext& context, QWidget* parent = nullptr,
                   ReportOutput print = outputDialog());

  private:
    void print();

    ui::WindowContext context_;
    ReportOutput print_;
    QComboBox* company_;
    QComboBox* type_;
    QLineEdit* firstNit_;
    QLineEdit* lastNit_;
    QLineEdit* rateOne_;
    QLineEdit* rateTwo_;
    QCheckBox* breakByNit_;
    QDateEdit* from_;
    QDateEdit* to_;
};

} // namespace reports
