/*
 * Maps program numbers to openers and runs the one whose number matches the menu's text.
 * modalWindow wraps a window factory so that a failure while building the window opens nothing.
 */
#include "platform/ui/ProgramDispatcher.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QDialog>
#include <stdexcept>

namespace ui {

void ProgramDispatcher::add(int number, Opener opener) {
    // Checked before the assignment so that an existing opener is never replaced.
    if (openers_.count(number)) throw std::logic_error("program registered twice: " + std::to_string(number));
    openers_[number] = std::move(opener);
}

ProgramDispatcher::Result ProgramDispatcher::run(const QString& programText, QWidget* parent) const {
    bool ok = false;
    // Trimmed, so " 12 " runs program 12 and "12a" is rejected.
    const int number = programText.trimmed().toInt(&ok);
    if (!ok) {
        Messages::current().error(parent,
                                  QStringLiteral("'%1' no es un número de programa válido").arg(programText));
        return Result::NotANumber;
    }
    // Tested before the lookup, so an opener registered under 0 is never run.
    if (number == 0) return Result::Heading;
    const auto it = openers_.find(number);
    if (it == openers_.end()) {
        Messages::current().information(parent, kNotInstalled);
        return Result::Unknown;
    }
    it->second(parent);
    return Result::Opened;
}

ProgramDispatcher::Opener modalWindow(std::function<QDialog*(QWidget* parent)> make) {
    return [make = std::move(make)](QWidget* parent) {
        QDialog* w = nullptr;
        // When guard reports a failure, no window was made and nothing opens.
        if (!guard(parent, [&] { w = make(parent); })) return;
        // The window deletes itself when it closes, so nothing leaks once exec() returns.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->exec();
    };
}

} // namespace ui
