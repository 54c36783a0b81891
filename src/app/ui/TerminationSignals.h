#pragma once
// Ends the program cleanly when the system asks it to (SIGTERM when the desktop session ends, SIGINT
// from a terminal): the event loop is left through ui::AppExit, modal windows included, so that main()
// returns and the composition root is destroyed and closes the attachments, with no question asked.
//
// The signals are never delivered to a handler: they are held in every thread and read from a
// signalfd by the event loop. The database client installs handlers of its own for them; left to run,
// its handler closed the attachments under the program, which then ran on without them, and a
// handler of ours that interrupts the process left the client unable to detach afterwards.

#include <QObject>

class QSocketNotifier;

namespace app {

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    // First thing in main(), before any thread starts: every thread inherits the signals held.
    // (Programs started from the application get them back: Qt clears the mask of its children.)
    static void holdInEveryThread();

    // Reads the held signals in the event loop; needs the application object.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  private:
    void signalled();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace app
