#include "platform/ui/ProgramDispatcher.h"

#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

#include <QDialog>
#include <stdexcept>

namespace ui {

void ProgramDispatcher::add(int number, Opener opener) {
    if (openers_.count(number)) throw std::logic_error("program registered twice: " + std::to_string(number));
    openers_[number] = std::move(opener);
}

ProgramDispatcher::Result ProgramDispatcher::run(const QString& programText, QWidget* parent) const {
    bool ok = false;
    const int number = programText.trimmed().toInt(&ok);
    if (!ok) {
        Messages::current().error(parent,
                                  QStringLiteral("'%1' no es un número de programa válido").arg(programText));
        return Result::NotANumber;
    }
    const auto it = openers_.find(number);
    if (it == openers_.end()) return Result::Unknown;
    it->second(parent);
    return Result::Opened;
}

ProgramDispatcher::Opener modalWindow(std::function<QDialog*(QWidget* parent)> make) {
    return [make = std::move(make)](QWidget* parent) {
        QDialog* w = nullptr;
        try {
            w = make(parent);
        } catch (const db::DbError& e) {
            Messages::current().error(parent, e.engineText());
            return;
        } catch (const std::exception& e) {
            showInternalError(parent, e);
            return;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->exec();
    };
}

} // namespace ui
