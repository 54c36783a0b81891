#pragma once
// Runs a piece of a window's work and shows whatever stops it, the same way everywhere: a refusal
// (db::Refusal and what derives from it: a line, a report) in its Spanish text, a refusal of the
// database (db::DbError) in Spanish with the engine's words as detail (DbError::userText), and a fault
// of the program as an internal error with its detail logged. The window then stays as it was and can
// go on.

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/ui/Messages.h"

#include <exception>
#include <utility>

class QWidget;

namespace ui {

// Shows what stopped a piece of work; call it from a catch block (it rethrows the current exception).
void showCurrentException(QWidget* parent);

// True when `work` ran to its end; false after showing why it did not.
template <typename Work> bool guard(QWidget* parent, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showCurrentException(parent);
        return false;
    }
}

} // namespace ui
