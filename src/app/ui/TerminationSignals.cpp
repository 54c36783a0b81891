/*
 * Lets the event loop handle SIGTERM and SIGINT: holdInEveryThread blocks both, the constructor
 * opens a non-blocking signalfd on that set and watches it with a QSocketNotifier, and signalled
 * drains the queued records and asks the application to exit with code 0.
 */
#include "app/ui/TerminationSignals.h"

#include "platform/ui/AppExit.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <stdexcept>
#include <sys/signalfd.h>
#include <unistd.h>

namespace app {

namespace {

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void TerminationSignals::holdInEveryThread() {
    const sigset_t set = terminationSignals();
    // Blocks only in the calling thread; threads created afterwards inherit this mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    const sigset_t set = terminationSignals();
    // A signalfd receives only signals that are blocked, so holdInEveryThread must have run first.
    const int fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0) throw std::runtime_error("no signalfd for the termination signals");
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::signalled);
}

TerminationSignals::~TerminationSignals() {
    ::close(int(notifier_->socket()));
}

void TerminationSignals::signalled() {
    signalfd_siginfo info;
    // Reads until a short read (EAGAIN on the non-blocking fd), emptying the queue so the notifier
    // does not fire again for signals already seen.
    while (::read(int(notifier_->socket()), &info, sizeof info) == sizeof info) {
    }
    // Whatever is open, modal windows included, ends with the event loop; nothing is asked.
    ui::AppExit::request(0);
}

} // namespace app
