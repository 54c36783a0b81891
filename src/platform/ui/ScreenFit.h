#pragma once
// Windows open no larger than the screen they open on: a window taller or wider than the room the
// screen leaves (less the window manager's title bar and frame) is brought down to it and moved
// inside, so that nothing of it is out of reach.

class QWidget;

namespace ui {

// What a window's frame and title bar are allowed to take beyond its own size, before the window
// manager has told how large they are.
inline constexpr int kFrameAllowance = 48;

// Bounds a top-level window's size to the available geometry of its screen and moves it inside it.
void fitToScreen(QWidget* window);

} // namespace ui
