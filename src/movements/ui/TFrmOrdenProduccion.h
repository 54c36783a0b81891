#pragma once
// The production order (same caption as the remission transfer): "Validar" lists the components of
// the finished item, "Ordenar" adds them to the current document (movements::ProductionOrder, all or
// nothing).

#include "movements/LineRules.h"
#include "movements/ProductionOrder.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace db {
class Session;
}

namespace movements {

class TFrmOrdenProduccion : public QDialog {
    Q_OBJECT
  public:
    TFrmOrdenProduccion(db::Session& session, const HeaderKey& document, LineOptions options,
                        QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void validate();
    void order();

    db::Session& session_;
    HeaderKey document_;
    LineOptions options_;
    QLineEdit* item_;
    QLineEdit* quantity_;
    QTableWidget* grid_;
};

} // namespace movements
