#pragma once
// "Parametros": the point-of-sale load's two document types, the row of PARAMETROSVENTAS (added when
// there is none). Closing the window saves a change.

#include "platform/ui/WindowContext.h"

#include <QDialog>

class QLineEdit;

namespace movements {

class TFrmQuilpoSetup : public QDialog {
    Q_OBJECT
  public:
    static inline const QString kCaption = QStringLiteral("Parametros");

    explicit TFrmQuilpoSetup(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Saves the fields when they changed, then closes; a refused save keeps the window open.
    void done(int result) override;

  private:
    ui::WindowContext context_;
    QLineEdit* loadType_;
    QLineEdit* salesType_;
    QString savedLoad_, savedSales_;
};

} // namespace movements
