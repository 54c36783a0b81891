#pragma once
// Program 221: reactivates an inventory document of the shown company, of the type chosen by name
// ("Numero De Documento").

#include "purchasing/ui/ReactivationWindow.h"

class QComboBox;

namespace purchasing {

class TFrmActivarDocumento : public ReactivationWindow {
    Q_OBJECT
  public:
    explicit TFrmActivarDocumento(const ui::WindowContext& context, QWidget* parent = nullptr);

  protected:
    QString activate(Reactivation& reactivation, const QString& empresa, const QString& numero) override;

  private:
    QComboBox* type_;
};

} // namespace purchasing
