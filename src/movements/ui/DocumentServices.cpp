/*
 * Gives every service a default answer: each call ignores its arguments, shows the shared
 * not-installed message and returns false. A subclass overrides only the calls its subsystems
 * provide, and every call it leaves alone keeps this answer.
 */
#include "movements/ui/DocumentServices.h"

#include "platform/ui/Messages.h"

namespace movements {

// Returns false so the calling window treats the option as not done and leaves its own state as it
// was.
bool DocumentServices::notInstalled(QWidget* parent) {
    ui::Messages::current().information(parent, ui::kNotInstalled);
    return false;
}

bool DocumentServices::post(const PostingRequest&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::print(const DocumentPrint&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::transferRemissions(const HeaderKey&, int, const LineOptions&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::repost(const HeaderKey&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::productionOrder(const HeaderKey&, const LineOptions&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::customerInvoices(const HeaderKey&, double, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::inflationAdjustments(const QString&, const QString&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::salesLoad(const QString&, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::priceCalculator(const HeaderKey&, int, QWidget* parent) {
    return notInstalled(parent);
}
bool DocumentServices::nameChange(const HeaderKey&, int, QWidget* parent) {
    return notInstalled(parent);
}

} // namespace movements
