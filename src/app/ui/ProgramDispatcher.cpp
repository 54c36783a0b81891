/*
 * Turns a program number given as text into a call of the opener registered for it. Text that is
 * not an integer is reported to the user, and an unregistered number does nothing.
 */
#include "app/ui/ProgramDispatcher.h"

#include "platform/ui/Messages.h"

namespace app {

ProgramDispatcher::Result ProgramDispatcher::run(const QString& programText, QWidget* parent) const {
    bool ok = false;
    const int number = programText.trimmed().toInt(&ok);
    if (!ok) {
        ui::Messages::current().error(
            parent, QStringLiteral("'%1' no es un número de programa válido").arg(programText));
        return Result::NotANumber;
    }
    const auto it = openers_.find(number);
    if (it == openers_.end()) return Result::Unknown;
    it->second(parent);
    return Result::Opened;
}

} // namespace app
