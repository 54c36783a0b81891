#pragma once
// "Toma de Inventario": units counted by scanning a barcode (Enter without Shift, Ctrl or Alt) or by
// typing an item number and how many, for the company of the card window.

#include "platform/ui/WindowContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace counts {

class TFrmInvToma : public QDialog {
    Q_OBJECT
  public:
    TFrmInvToma(const ui::WindowContext& context, QString empresa, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void scan();
    void record();

    ui::WindowContext context_;
    QString empresa_;
    QLineEdit* barras_;
    QLineEdit* producto_;
    QLineEdit* cuantos_;
    QLabel* ultimo_;
};

} // namespace counts
