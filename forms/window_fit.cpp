/*
 * Places a window's client area on the screens. It first picks the screen that the framed
 * rectangle at the wanted position overlaps most. It then shrinks the size to that screen less the
 * frame, and slides the framed rectangle into the screen along each axis. overlapArea ranks the
 * candidate screens, and moveWithin does the clamping for one axis.
 */
#include "window_fit.h"

#include <algorithm>

namespace wendrake {

namespace {

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// `start` moved just enough for a length `length` to lie within `low`..`high`;
// the low end wins when it cannot.
int moveWithin(int start, int length, int low, int high)
{
    // Example: start 900, length 300 and range 0..1000 give min(900, 700) = 700; a length of 1200
    // gives max(0, -200) = 0.
    return std::max(low, std::min(start, high - length));
}

} // namespace

QRect FitWindowOnScreens(std::optional<QPoint> position, QSize size, QSize minimum, QMargins frame,
                         const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return QRect(position.value_or(QPoint()), size.expandedTo(minimum));
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect *screen = nullptr;
    if (position) {
        const QRect wanted = QRect(*position, size).marginsAdded(frame);
        qint64 best = 0;
        for (const QRect &candidate : screens) {
            // Only a strictly larger area replaces the best, so ties keep the earlier screen and a
            // zero overlap never picks one.
            if (const qint64 area = overlapArea(wanted, candidate); area > best) {
                best = area;
                screen = &candidate;
            }
        }
    }
    const bool keepsPosition = screen != nullptr;
    if (!keepsPosition)
        screen = &screens.first();

    const QSize fitted = size.boundedTo(screen->size() - frameSize).expandedTo(minimum);
    QRect framed = QRect(QPoint(), fitted).marginsAdded(frame);
    if (keepsPosition)
        framed.moveTopLeft(QRect(*position, size).marginsAdded(frame).topLeft());
    else
        framed.moveCenter(screen->center());
    // QRect's right() is one less than left plus width, so the high end passed is one past the
    // last pixel.
    framed.moveLeft(moveWithin(framed.left(), framed.width(), screen->left(), screen->right() + 1));
    framed.moveTop(moveWithin(framed.top(), framed.height(), screen->top(), screen->bottom() + 1));
    return framed.marginsRemoved(frame);
}

} // namespace wendrake
