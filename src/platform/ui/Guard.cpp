/*
 * Turns the exception being handled into a message: refusals as a warning or an error by severity,
 * database errors by their user text, other std::exception as internal errors.
 */
#include "platform/ui/Guard.h"

namespace ui {

void showCurrentException(QWidget* parent) {
    try {
        throw;
    } catch (const db::Refusal& r) {
        if (r.severity() == db::Refusal::Severity::Warning)
            Messages::current().warning(parent, r.text());
        else
            Messages::current().error(parent, r.text());
    } catch (const db::DbError& e) {
        Messages::current().error(parent, e.userText());
    } catch (const std::exception& e) {
        showInternalError(parent, e);
    }
}

} // namespace ui
