#pragma once
// "Calcula Valor Unidad": the unit price of a line worked back from its subtotal and discount
// (LineUtilities::unitPrice); "Aceptar" posts the line again through the line rules.

#include "movements/LineRules.h"

#include <QDialog>

class QLineEdit;

namespace db {
class Session;
}

namespace movements {

class TFrmCalculaValorUnidad : public QDialog {
    Q_OBJECT
  public:
    // Throws db::Refusal when the line is not there.
    TFrmCalculaValorUnidad(db::Session& session, const HeaderKey& document, int linea,
                           QWidget* parent = nullptr);

  private:
    void calculate();

    db::Session& session_;
    HeaderKey document_;
    MovementLine line_;
    QLineEdit* price_;
    QLineEdit* percent_;
    QLineEdit* subtotal_;
    QLineEdit* quantity_;
};

} // namespace movements
