#pragma once
// Program 304, "AJUSTES DE INVENTARIOS": the check of the counted cards with its adjustment sheet, the
// sheet for the count itself, and the two adjustment documents made from the cards or from the scans.

#include "counts/ui/CountPrint.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace counts {

class CompanyNavigator;

class TFrmAjustesInventarios : public QDialog {
    Q_OBJECT
  public:
    TFrmAjustesInventarios(const ui::WindowContext& context, QWidget* parent = nullptr,
                           CountOutput output = outputDialog());

  private:
    void adjustmentSheet();
    void adjust(bool byScans);
    void status(const QString& first, const QString& second = {}, const QString& third = {});

    ui::WindowContext context_;
    CountOutput output_;
    CompanyNavigator* company_;
    QCheckBox* chequear_;
    QComboBox* sobrantes_;
    QComboBox* faltantes_;
    QComboBox* bodega_;
    QComboBox* centro_;
    QLabel* panels_[3];
};

} // namespace counts
