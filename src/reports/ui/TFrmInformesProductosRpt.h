#pragma once
// Program 212, "Productos": the item master printed by group and sub-group ("&SubGrupo") or by item
// ("&Producto"), with or without the unit price as the user answers.

#include "platform/ui/WindowContext.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace reports {

class TFrmInformesProductosRpt : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesProductosRpt(const ui::WindowContext& context, QWidget* parent = nullptr,
                             ReportOutput output = outputDialog());

  private:
    void print(bool byGroup);

    ui::WindowContext context_;
    ReportOutput output_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLineEdit* firstGroup_;
    QLineEdit* lastGroup_;
    QRadioButton* alphabetic_;
};

} // namespace reports
