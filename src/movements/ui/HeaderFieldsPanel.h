#pragma once
// The header fields the line window lets the user change: "Despachar a :" (a double-click chooses
// among the third party's addresses), "Plazo", "FLETE:", "RETENCION:", "RTEICA:", "RTEIVA:" and
// "Observaciones". What was typed is stored when a field is left and before the window prints or
// closes; bad input is refused in Spanish and nothing is stored.

#include "movements/HeaderRules.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace db {
class Session;
}

namespace movements {

class HeaderFieldsPanel : public QWidget {
    Q_OBJECT
  public:
    HeaderFieldsPanel(db::Session& session, HeaderKey document, QWidget* parent = nullptr);

    // Shows the fields as stored.
    void reload();
    // Stores what was typed since the fields were shown; false after telling the user why not.
    bool save();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chooseAddress();

    db::Session& session_;
    HeaderKey key_;
    QLineEdit* despachara_ = nullptr;
    QLineEdit* plazo_ = nullptr;
    QLineEdit* flete_ = nullptr;
    QLineEdit* retencion_ = nullptr;
    QLineEdit* reteica_ = nullptr;
    QLineEdit* reteiva_ = nullptr;
    QPlainTextEdit* observaciones_ = nullptr;
    bool edited_ = false;
    bool saving_ = false;
};

} // namespace movements
