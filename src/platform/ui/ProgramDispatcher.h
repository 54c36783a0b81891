#pragma once
// Program number to window: the module menu hands a program number (as the text stored in
// PROGRAMAS.PROGRAMA) to the dispatcher, which opens the window of that number modally and returns
// when it closes. A number without a window says the option is not installed yet; 0, the number of
// the menu's module headings, opens nothing. Each subsystem registers its own programs.

#include <QString>
#include <functional>
#include <map>

class QDialog;
class QWidget;

namespace ui {

class ProgramDispatcher {
  public:
    using Opener = std::function<void(QWidget* parent)>;
    enum class Result {
        Opened,
        Unknown, // no window registered: the user is told the option is not installed
        Heading, // 0: a module heading of the menu, no program
        NotANumber,
    };

    // Throws std::logic_error when the number already has a window: two subsystems claiming one
    // number would hide one of them.
    void add(int number, Opener opener);
    bool has(int number) const { return openers_.count(number) > 0; }

    // A text that is not an integer shows the conversion error and opens nothing; a number without a
    // window shows kNotInstalled.
    Result run(const QString& programText, QWidget* parent) const;

  private:
    std::map<int, Opener> openers_;
};

// An opener of a modal window made by `make`. A database that refuses while the window opens its
// tables (a lock, a lost connection) is told to the user in the engine's words, and a fault of the
// program as an internal error, instead of ending the program.
ProgramDispatcher::Opener modalWindow(std::function<QDialog*(QWidget* parent)> make);

} // namespace ui
