/*
 * Opens the item report window or the price-sheet window with exec() over the caller; each window
 * lives only for that call.
 */
#include "master/ui/ItemCallPoints.h"

#include "master/ui/TFrmALM007Reportes.h"
#include "master/ui/TFrmVentasAlmExcel.h"

namespace master {

void ItemCallPoints::printItems(QWidget* parent) {
    TFrmALM007Reportes window(context_, parent);
    window.exec();
}

void ItemCallPoints::priceSheet(QWidget* parent) {
    TFrmVentasAlmExcel window(context_, parent);
    window.exec();
}

} // namespace master
