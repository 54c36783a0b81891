#pragma once
// Driving windows offscreen as a user would: a click on a named button, and a modal dialog acted on
// once exec() has shown it; a dialog the action left open is closed as a failure, so that a test
// never waits for a user.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace test {

using DialogAction = std::function<void(QDialog&)>;

// Clicks the button called `name` among `parent`'s children; a test failure when there is none.
inline void click(QWidget& parent, const char* name) {
    auto* b = parent.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(nullptr, b) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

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
