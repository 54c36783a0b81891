#pragma once
// "Asiento Para Contabilidad Costo Ventas", opened by "Asiento Contable Costos" of the average-cost
// window: the lines of one document type at the cost stored on each, for the companies kept in the
// chosen company's books, as one voucher numbered by the period's month.

#include "platform/ui/WindowContext.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace accounting {

class CostVoucherView;

class TFrmCostosContabilidad : public QDialog {
    Q_OBJECT

  public:
    static inline const QString kCaption = QStringLiteral("Asiento Para Contabilidad Costo Ventas");

    // `empresa`: the company of the average-cost window; `desde` and `hasta` its period.
    TFrmCostosContabilidad(const ui::WindowContext& context, const QString& empresa, const QDate& desde,
                           const QDate& hasta, QWidget* parent = nullptr);

    // "Contabilizar Costo de Ventas": true when the voucher was written.
    bool post();

  private:
    ui::WindowContext context_;
    QString empresa_;
    QLineEdit* type_;
    QComboBox* document_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* number_;
    QLineEdit* debit_;
    QLineEdit* credit_;
    QPushButton* post_;
    CostVoucherView* view_;
};

} // namespace accounting
