#pragma once
// "Translado de Remisiones a Facturas": "Validar" lists the lines of the chosen remission, "Ejecute
// Pasar" moves them into the current document (movements::RemissionTransfer, all or nothing).

#include "movements/LineRules.h"
#include "movements/RemissionTransfer.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace db {
class Session;
}

namespace movements {

class TFrmTransladoRemisiones : public QDialog {
    Q_OBJECT
  public:
    TFrmTransladoRemisiones(db::Session& session, const HeaderKey& document, int number, LineOptions options,
                            QWidget* parent = nullptr);

    // The last transfer, when one went through.
    const std::optional<TransferResult>& result() const { return result_; }

  private:
    void validate();
    void transfer();

    db::Session& session_;
    HeaderKey document_;
    LineOptions options_;
    QComboBox* types_;
    QLineEdit* number_;
    QTableWidget* grid_;
    std::optional<HeaderKey> listed_; // the source the last "Validar" listed
    std::optional<TransferResult> result_;
};

} // namespace movements
