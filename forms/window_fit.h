#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

#include <optional>

namespace wendrake {

// Where a window opens, as its client area's rectangle on the desktop, given
// the available areas of the screens that exist now (the primary one first)
// and the frame the window system puts around the client area. The size wanted
// is shrunk to the screen the window opens on, never under `minimum`. A
// position wanted is kept when the window then overlaps a screen, moved just
// far enough to lie wholly on the screen it overlaps most; a position off
// every screen, or none, centres the window on the primary screen.
QRect FitWindowOnScreens(std::optional<QPoint> position, QSize size, QSize minimum, QMargins frame,
                         const QList<QRect> &screens);

} // namespace wendrake
