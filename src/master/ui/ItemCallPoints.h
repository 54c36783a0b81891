#pragma once
// What the item window's call points open in this installation: "&Impresiones" the item report window
// TFrmALM007Reportes, "..." the spreadsheet bridge TFrmVentasAlmExcel.

#include "master/ui/ItemWindow.h"
#include "platform/ui/WindowContext.h"

namespace master {

class ItemCallPoints : public ItemWindowServices {
  public:
    explicit ItemCallPoints(const ui::WindowContext& context) : context_(context) {}
    void printItems(QWidget* parent) override;
    void priceSheet(QWidget* parent) override;

  private:
    ui::WindowContext context_;
};

} // namespace master
