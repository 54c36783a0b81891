#pragma once
// The program's QApplication. It is the last safety net of the event loop: whatever a window's
// event handler lets escape (a fault of the program, a refusal nobody caught) is shown to the user
// the way ui::guard shows it, and the program goes on instead of ending. It also keeps every window
// it shows within the screen.

#include <QApplication>

namespace app {

class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace app
