#include "main_window_layout.h"

#include <algorithm>

namespace wendrake {

namespace {

constexpr int DesignPaneHeight = 180;
constexpr int SmallestPaneHeight = 130;
constexpr int ToolButtonSize = 25;

// The top of a pane's n-th tool button, from the pane's top. At the design
// height and above they stand 15 pixels down, 30 apart; on the way down to the
// smallest pane they close up to 3 pixels down and 25 apart, so that the last
// one still ends above the Swap button.
int toolButtonOffset(int paneHeight, int n)
{
    const int spare = std::clamp(paneHeight - SmallestPaneHeight, 0, DesignPaneHeight - SmallestPaneHeight);
    const int range = DesignPaneHeight - SmallestPaneHeight;
    // Rounded down, each step stays at least 25 and the last button never
    // passes its bound.
    return 3 + 25 * n + spare * (12 + 5 * n) / range;
}

} // namespace

MainWindowLayout LayOutMainWindow(QSize size)
{
    const QSize window = size.expandedTo(MainWindowMinimumSize);
    const int extraWidth = window.width() - MainWindowDesignSize.width();
    const int extraHeight = window.height() - MainWindowDesignSize.height();
    const int sourceHeight = DesignPaneHeight + extraHeight / 2;
    const int resultHeight = DesignPaneHeight + extraHeight - extraHeight / 2;
    // How far everything between the panes moves down.
    const int sourceGrowth = sourceHeight - DesignPaneHeight;
    const int paneWidth = 478 + extraWidth;
    const int toolLeft = 491 + extraWidth;
    const int bottom = extraHeight;

    const QRect sourcePane(8, 37, paneWidth, sourceHeight);
    const QRect resultPane(8, 245 + sourceGrowth, paneWidth, resultHeight);
    MainWindowLayout layout;
    layout.resultCaptionTop = 223 + sourceGrowth;
    const auto place = [&layout](const char *name, QRect geometry) {
        layout.controls.push_back({name, geometry});
    };
    const auto tool = [&](const char *name, const QRect &pane, int n) {
        place(name, QRect(toolLeft, pane.top() + toolButtonOffset(pane.height(), n), ToolButtonSize,
                          ToolButtonSize));
    };
    place("E1", sourcePane);
    place("e2", resultPane);
    tool("btnOpen", sourcePane, 0);
    tool("btnClear", sourcePane, 1);
    tool("btnSave", sourcePane, 2);
    tool("btnCopy", sourcePane, 3);
    tool("btnPaste", sourcePane, 4);
    place("btnSwap", QRect(toolLeft, sourcePane.bottom() - 1, ToolButtonSize, ToolButtonSize));
    tool("btnClear2", resultPane, 0);
    tool("btnSave2", resultPane, 1);
    tool("btnCopy2", resultPane, 2);
    tool("btnPaste2", resultPane, 3);
    tool("btnPrint", resultPane, 4);
    place("rgDirection", QRect(8, 427 + bottom, 475 + extraWidth, 48));
    place("btnHelp", QRect(13, 488 + bottom, 88, 25));
    place("btnTranslate", QRect(373 + extraWidth, 488 + bottom, 113, 25));
    place("Bar", QRect(0, 523 + bottom, window.width(), 22));
    return layout;
}

} // namespace wendrake
