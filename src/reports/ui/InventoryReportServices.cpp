/*
 * Base behaviour of every service: each call shows the not-installed message and returns false. A
 * caller therefore sees the action as not done until a subclass overrides it.
 */
#include "reports/ui/InventoryReportServices.h"

#include "platform/ui/Messages.h"

namespace reports {

bool InventoryReportServices::statement(const KardexSelection&, QWidget* parent) {
    return notInstalled(parent);
}
bool InventoryReportServices::commissions(const KardexSelection&, QWidget* parent) {
    return notInstalled(parent);
}
bool InventoryReportServices::spreadsheetKardex(const KardexSelection&, QWidget* parent) {
    return notInstalled(parent);
}
bool InventoryReportServices::costPosting(const QString&, const QDate&, const QDate&, QWidget* parent) {
    return notInstalled(parent);
}

bool InventoryReportServices::notInstalled(QWidget* parent) {
    ui::Messages::current().information(parent, ui::kNotInstalled);
    return false;
}

} // namespace reports
