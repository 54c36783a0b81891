#pragma once
// Driving windows offscreen as a user would: a click on a named button, a modal dialog run as its
// caller runs it.

#include <QDialog>
#include <QWidget>
#include <functional>

namespace test {

// Clicks the button called `name` among `parent`'s children; a test failure when there is none.
void click(QWidget& parent, const char* name);

// Runs the dialog with exec(), acting on it once it is up, and returns what exec() returned. A dialog
// the action leaves open is a test failure, and is rejected so that the test goes on.
int runModal(QDialog& dialog, const std::function<void(QDialog&)>& act);

} // namespace test
