#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace wendrake {

// The main window's client size as designed, and the smallest it can be made:
// there the panes are 130 high, the tool buttons touch and the direction group
// still holds its radio buttons with 8 pixels to spare.
inline constexpr QSize MainWindowDesignSize(528, 545);
inline constexpr QSize MainWindowMinimumSize(515, 445);

struct ControlPlace
{
    const char *name;
    QRect geometry;
};

struct MainWindowLayout
{
    std::vector<ControlPlace> controls;
    // The row of the result pane's caption, language name and busy image;
    // their texts decide where along it they stand.
    int resultCaptionTop = 0;
};

// Where the main window's controls stand when its client area is `size`. At
// the design size every control is where the design puts it. Larger, the two
// panes share the extra height and take the extra width; the tool buttons
// follow the right edge and their pane; the direction group, the buttons and
// the status bar follow the bottom. Smaller, the panes give up height and the
// tool buttons close up until they touch. A size under the minimum is laid
// out as the minimum.
MainWindowLayout LayOutMainWindow(QSize size);

} // namespace wendrake
