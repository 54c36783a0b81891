#include "app/ui/MenuIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace app {

QIcon menuIcon(const QStyle* style, int index) {
    switch (index) {
    case 0:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    case 1:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case 2:
        return style->standardIcon(QStyle::SP_FileIcon);
    case 3:
        return style->standardIcon(QStyle::SP_ArrowRight);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

QIcon permissionIcon(int picture) {
    // Drawn rather than taken from the style: the three must read apart at a glance on any theme.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(2.4);
    pen.setCapStyle(Qt::RoundCap);
    switch (picture) {
    case 0: // denied: a red cross
        pen.setColor(QColor(0xc6, 0x28, 0x28));
        p.setPen(pen);
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case 1: // allowed: a green tick
        pen.setColor(QColor(0x2e, 0x7d, 0x32));
        p.setPen(pen);
        p.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 12.5));
        p.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 3.5));
        break;
    default: // no state index: a grey dot, shown and never hidden
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9e, 0x9e, 0x9e));
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        break;
    }
    return QIcon(pm);
}

} // namespace app
