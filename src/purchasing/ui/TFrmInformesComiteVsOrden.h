#pragma once
// "Comite (Productos Sin Orden de Compra)" (program 215): the requisition lines of the shown company
// from a date whose item no order of the company has asked for since that date.

#include "platform/ui/WindowContext.h"
#include "purchasing/ui/FollowUpPrint.h"

#include <QDialog>

class QDateEdit;

namespace purchasing {

class FollowUpCompanyBar;

class TFrmInformesComiteVsOrden : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesComiteVsOrden(const ui::WindowContext& context, QWidget* parent = nullptr,
                              ReportOutput output = outputDialog());

  private:
    ui::WindowContext context_;
    ReportOutput output_;
    FollowUpCompanyBar* company_;
    QDateEdit* desde_;
};

} // namespace purchasing
