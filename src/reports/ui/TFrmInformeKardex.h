#pragma once
// Program 200, "KARDEX": the kardex and the sub-item kardex of a company's items over a period, the
// average-cost window, and the call points of the spreadsheet statement, commissions and kardex.

#include "platform/ui/WindowContext.h"
#include "reports/ui/InventoryReportServices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace reports {

class TFrmInformeKardex : public QDialog {
    Q_OBJECT
  public:
    TFrmInformeKardex(const ui::WindowContext& context, InventoryReportServices& services,
                      QWidget* parent = nullptr, ReportOutput output = outputDialog());

    // The selection as typed; nothing (after telling which field) when an item code is not a number.
    std::optional<KardexSelection> selection();

  private:
    void print(const QString& report);
    void averageCost();

    ui::WindowContext context_;
    InventoryReportServices& services_;
    ReportOutput output_;
    QComboBox* company_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* firstItem_;
    QLineEdit* lastItem_;
    QLineEdit* firstNit_;
    QLineEdit* lastNit_;
    QLineEdit* paymentAccount_;
};

} // namespace reports
