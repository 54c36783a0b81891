#pragma once
// "Informe Kardex (Costo Promedio)": recomputes the unit cost of every line of the kardex window's
// period for a company, showing the document, the item and the new average as it goes, and opens
// the cost-of-sales posting.

#include "platform/ui/WindowContext.h"
#include "reports/ui/InventoryReportServices.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace reports {

class TFrmInformeKardexCostos : public QDialog {
    Q_OBJECT
  public:
    TFrmInformeKardexCostos(const ui::WindowContext& context, InventoryReportServices& services,
                            const QString& empresa, const QDate& desde, const QDate& hasta,
                            QWidget* parent = nullptr);

    // The recompute; true when it ran to its end and was written.
    bool recompute();

  private:
    ui::WindowContext context_;
    InventoryReportServices& services_;
    QDate from_;
    QDate to_;
    QComboBox* company_;
    QPushButton* update_;
    QPushButton* posting_;
    QPushButton* cancel_;
    QLabel* status_;
    bool working_ = false;
    bool cancelRequested_ = false;
};

} // namespace reports
