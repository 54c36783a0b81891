#pragma once
// The rename of a line's item: the item's NOMBRE and the line's OBSERVACION, written together
// (LineUtilities::rename).

#include "movements/HeaderRules.h"

#include <QDialog>

class QLineEdit;

namespace db {
class Session;
}

namespace movements {

class TFrmCambiaNombre : public QDialog {
    Q_OBJECT
  public:
    // Throws db::Refusal when the line is not there.
    TFrmCambiaNombre(db::Session& session, const HeaderKey& document, int linea, QWidget* parent = nullptr);

  private:
    void save();

    db::Session& session_;
    HeaderKey document_;
    int linea_;
    QLineEdit* name_;
    QLineEdit* remark_;
};

} // namespace movements
