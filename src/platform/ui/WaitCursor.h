#pragma once
// The wait cursor for the length of a scope: shown when made, restored when the scope ends however it
// ends, so no error path leaves the hourglass behind.

#include <QApplication>

namespace ui {

class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
