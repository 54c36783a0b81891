#pragma once
// The requisition and order consultations (program 204), for the shown company: a requisition's or an
// order's print by number, the requisitions against their orders, the orders against their receipts,
// and the average cost at a date (stored first as the company's cut-off date).

#include "platform/ui/WindowContext.h"
#include "purchasing/ui/FollowUpPrint.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace purchasing {

class FollowUpCompanyBar;

class TFrmConsultasRO : public QDialog {
    Q_OBJECT
  public:
    // The order print another part of the system declares.
    static inline const QString kOrderPrint = QStringLiteral("orden-compra");

    TFrmConsultasRO(const ui::WindowContext& context, QWidget* parent = nullptr,
                    ReportOutput output = outputDialog());

  private:
    void printNumbered(const QString& report, QLineEdit* number);
    void printAverageCost();

    ui::WindowContext context_;
    ReportOutput output_;
    FollowUpCompanyBar* company_;
    QLineEdit* requisicion_;
    QLineEdit* orden_;
    QDateEdit* corte_;
};

} // namespace purchasing
