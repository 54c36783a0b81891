#pragma once
// The pictures of the menu trees: a program row's INDIMAGEN and INDSELECION as the module menu shows
// them, and the permission pictures of the users window (denied, allowed, no state index).

#include <QIcon>

class QStyle;

namespace app {

QIcon menuIcon(const QStyle* style, int index);
QIcon permissionIcon(int picture);

} // namespace app
