#pragma once

class QFont;
class QWidget;

namespace wendrake {

// Readies, while the window is idle after its first paint, what showing the
// first result needs: the busy picture's GIF reader, and the glyphs of both
// languages' everyday characters in `font` for the result pane's `view`.
void PrepareFirstResult(QWidget *view, const QFont &font);

} // namespace wendrake
