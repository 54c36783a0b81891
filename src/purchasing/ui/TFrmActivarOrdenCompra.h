#pragma once
// Program 220: reactivates the shown company's purchase order ("Numero De Orden").

#include "purchasing/ui/ReactivationWindow.h"

namespace purchasing {

class TFrmActivarOrdenCompra : public ReactivationWindow {
    Q_OBJECT
  public:
    explicit TFrmActivarOrdenCompra(const ui::WindowContext& context, QWidget* parent = nullptr);

  protected:
    QString activate(Reactivation& reactivation, const QString& empresa, const QString& numero) override;
};

} // namespace purchasing
