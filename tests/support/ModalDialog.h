#pragma once
// Drives a modal dialog offscreen: the action runs once exec() has shown the dialog, and a dialog the
// action left open is closed as a failure, so that a test never waits for a user.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace test {

using DialogAction = std::function<void(QDialog&)>;

namespace detail {
inline void actOn(QDialog* d, const DialogAction& act) {
    if (!d) {
        ADD_FAILURE() << "no modal dialog is open";
        return;
    }
    act(*d);
    if (d->isVisible()) {
        ADD_FAILURE() << qPrintable(d->objectName()) << ": the dialog did not close";
        d->reject();
    }
}
} // namespace detail

// Runs `d` as a caller does, acting on it once it is up; what exec() returned.
inline int execWith(QDialog& d, const DialogAction& act) {
    QTimer::singleShot(0, &d, [&d, act] { detail::actOn(&d, act); });
    return d.exec();
}

// Makes `call`, which opens a modal dialog, acting on that dialog once it is up; what `call` returned.
template <typename Call> auto withModal(const DialogAction& act, Call&& call) {
    QTimer::singleShot(
        0, [act] { detail::actOn(qobject_cast<QDialog*>(QApplication::activeModalWidget()), act); });
    return call();
}

} // namespace test
