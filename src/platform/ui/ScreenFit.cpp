#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void fitToScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Until the window manager has framed the window its frame is not known: the allowance stands in.
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.height() <= 0) frame = QSize(kFrameAllowance / 4, kFrameAllowance);
    const QSize room(available.width() - frame.width(), available.height() - frame.height());
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size()) window->resize(size);

    // Inside the available area, title bar included.
    QPoint at = window->pos();
    at.setX(qBound(available.left(), at.x(),
                   qMax(available.left(), available.right() + 1 - size.width() - frame.width())));
    at.setY(qBound(available.top(), at.y(),
                   qMax(available.top(), available.bottom() + 1 - size.height() - frame.height())));
    if (at != window->pos()) window->move(at);
}

} // namespace ui
