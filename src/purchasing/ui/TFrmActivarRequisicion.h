#pragma once
// Program 222: reactivates the shown company's requisition ("Numero Requisicion").

#include "purchasing/ui/ReactivationWindow.h"

namespace purchasing {

class TFrmActivarRequisicion : public ReactivationWindow {
    Q_OBJECT
  public:
    explicit TFrmActivarRequisicion(const ui::WindowContext& context, QWidget* parent = nullptr);

  protected:
    QString activate(Reactivation& reactivation, const QString& empresa, const QString& numero) override;
};

} // namespace purchasing
