#pragma once
// Program 601, "Asiento Para Contabilidad Ventas Diarias": the cost of the period's sales invoices at
// each item's current average cost, one voucher per ledger company numbered by the period's last day.

#include "platform/ui/WindowContext.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace accounting {

class CostVoucherView;

class TFrmContabilidadCostoVentas : public QDialog {
    Q_OBJECT

  public:
    static inline const QString kCaption = QStringLiteral("Asiento Para Contabilidad Ventas Diarias");

    TFrmContabilidadCostoVentas(const ui::WindowContext& context, QWidget* parent = nullptr,
                                QDate today = QDate::currentDate());

    // "Contabilizar": true when the vouchers were written.
    bool post();

  private:
    ui::WindowContext context_;
    QLineEdit* type_;
    QDateEdit* from_;
    QDateEdit* to_;
    QPushButton* post_;
    CostVoucherView* view_;
};

} // namespace accounting
