#pragma once
// The annulment of a purchase order of the shown company, or of one of its lines: "&Buscar" shows the
// order and its lines; "&Anular" zeroes the whole order, "&Anular Item" the line chosen in the grid,
// each once asked Yes/No. Opened from the report hub; it has no program number.

#include "platform/ui/WindowContext.h"
#include "purchasing/OrderAnnulment.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace purchasing {

class FollowUpCompanyBar;

class TFrmOrdenCompraAnular : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmOrdenCompraAnular(const ui::WindowContext& context, QWidget* parent = nullptr);

  private:
    void find();
    void annul();
    void annulLine();
    void showLines();
    void clearOrder();

    ui::WindowContext context_;
    FollowUpCompanyBar* company_;
    QLineEdit* numero_;
    QLabel* fecha_;
    QLabel* proveedor_;
    QTableWidget* grid_;
    QPushButton* anular_;
    QPushButton* anularItem_;
    std::optional<AnnulmentOrder> order_;
};

} // namespace purchasing
