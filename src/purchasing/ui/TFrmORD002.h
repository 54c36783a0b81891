#pragma once
// "Listar Ordenes de Compra Pendientes" (program 203): the pending order lines of the shown company
// between two dates, in the order chosen under "Tipo de Orden", printed apart for the items of direct
// consumption.

#include "platform/ui/WindowContext.h"
#include "purchasing/ui/FollowUpPrint.h"

#include <QDialog>

class QDateEdit;
class QRadioButton;

namespace purchasing {

class FollowUpCompanyBar;

class TFrmORD002 : public QDialog {
    Q_OBJECT
  public:
    TFrmORD002(const ui::WindowContext& context, QWidget* parent = nullptr,
               ReportOutput output = outputDialog());

  private:
    void print(bool directConsumption);

    ui::WindowContext context_;
    ReportOutput output_;
    FollowUpCompanyBar* company_;
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QRadioButton* byOrder_;
    QRadioButton* byItem_;
    QRadioButton* bySupplier_;
};

} // namespace purchasing
