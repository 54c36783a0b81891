/*
 * Out-of-line click and modal helpers: click fails the test when no button has the name, and
 * runModal rejects a dialog its action left open.
 */
#include "support/Widgets.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace test {

void click(QWidget& parent, const char* name) {
    auto* b = parent.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(nullptr, b) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

int runModal(QDialog& d, const std::function<void(QDialog&)>& act) {
    // A zero-delay timer fires only once exec() runs its event loop, so the dialog is up when act
    // runs.
    QTimer::singleShot(0, &d, [&] {
        act(d);
        if (d.isVisible()) {
            ADD_FAILURE() << "the dialog did not close";
            d.reject();
        }
    });
    return d.exec();
}

} // namespace test
