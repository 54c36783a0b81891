#pragma once
// Programs 301 to 303, "PRIMER CONTEO", "SEGUNDO CONTEO" and "TERCER CONTEO": one window with the
// count number as its parameter. Enter goes from the assistant to the item, from the item to the
// quantity and from the quantity back to the item, so a series of cards is typed without touching
// the assistant's name.

#include "counts/CountEntry.h"
#include "counts/ui/CountPrint.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace counts {

class CompanyNavigator;

class TFrmConteo : public QDialog {
    Q_OBJECT
  public:
    TFrmConteo(const ui::WindowContext& context, int conteo, QWidget* parent = nullptr,
               CountOutput output = outputDialog());

  private:
    void itemEntered();
    void quantityEntered();

    ui::WindowContext context_;
    int conteo_;
    CountOutput output_;
    CompanyNavigator* company_;
    QLineEdit* auxiliar_;
    QLineEdit* producto_;
    QLineEdit* cantidad_;
    QLabel* nombre_;
    std::optional<LocatedCard> card_;
    // The card whose "Producto Ya Digitado" warning was shown: Enter again on it goes on to the quantity.
    std::optional<int> warned_;
};

} // namespace counts
