#pragma once
// "CONSECUTIVO O. COMPRA" (program 211): the orders of the shown company in a range of dates,
// suppliers and items, one row per order ("&Imprimir", in the order chosen under "Orden") or one per
// line by item ("&Producto").

#include "platform/ui/WindowContext.h"
#include "purchasing/ui/FollowUpPrint.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace purchasing {

class FollowUpCompanyBar;

class TFrmInformesOCompra : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesOCompra(const ui::WindowContext& context, QWidget* parent = nullptr,
                        ReportOutput output = outputDialog());

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void print(bool byItem);

    ui::WindowContext context_;
    ReportOutput output_;
    FollowUpCompanyBar* company_;
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QLineEdit* proveedorDesde_;
    QLineEdit* proveedorHasta_;
    QLineEdit* productoDesde_;
    QLineEdit* productoHasta_;
    QRadioButton* byDate_;
    QRadioButton* bySupplier_;
    QRadioButton* byItem_;
};

} // namespace purchasing
