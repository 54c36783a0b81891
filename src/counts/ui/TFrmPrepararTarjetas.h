#pragma once
// Program 300, "PREPARAR TARJETAS": the count cards of a company prepared at a date, printed for a
// range of items, and the doors to the scans and to their comparison with the books.

#include "counts/ui/CountPrint.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace counts {

class CompanyNavigator;

class TFrmPrepararTarjetas : public QDialog {
    Q_OBJECT
  public:
    TFrmPrepararTarjetas(const ui::WindowContext& context, QWidget* parent = nullptr,
                         CountOutput output = outputDialog());

  private:
    void prepare();
    void print();

    ui::WindowContext context_;
    CountOutput output_;
    CompanyNavigator* company_;
    QDateEdit* fecha_;
    QLineEdit* inicial_;
    QLineEdit* final_;
};

} // namespace counts
