#include "app/ui/Application.h"

#include "platform/ui/Guard.h"
#include "platform/ui/ScreenFit.h"

#include <QWidget>

namespace app {

namespace {

// The window the user was working in, for the message to stand over.
QWidget* windowOf(QObject* receiver) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (receiver && receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
    return QApplication::activeWindow();
}

bool isFramedWindow(QObject* receiver) {
    if (!receiver->isWidgetType()) return false;
    const auto* w = static_cast<QWidget*>(receiver);
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        // A window opening for the first time, before the window system maps it.
        if (event->type() == QEvent::Show && !event->spontaneous() && isFramedWindow(receiver))
            ui::fitToScreen(static_cast<QWidget*>(receiver));
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::showCurrentException(windowOf(receiver));
        return false;
    }
}

} // namespace app
