#pragma once
// Program 214, "Listar Consumos Directos": the direct consumptions of a company over a period.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDateEdit;
class QRadioButton;

namespace reports {

class TFrmConsumosDirectos : public QDialog {
    Q_OBJECT
  public:
    TFrmConsumosDirectos(const ui::WindowContext& context, QWidget* parent = nullptr,
                         ReportOutput output = outputDialog());

  private:
    void print();

    ui::WindowContext context_;
    ReportOutput output_;
    std::vector<CompanyChoice> companies_;
    QComboBox* company_;
    QDateEdit* from_;
    QDateEdit* to_;
    QRadioButton* byNumber_;
};

} // namespace reports
