#pragma once

#include <QRect>

#include <optional>
#include <string>

namespace wendrake {

// Where the main window was left: its client area's rectangle on the desktop
// (the normal one when it was maximised) and whether it was maximised. Kept
// in the settings file as [Window] Left, Top, Width, Height and Maximized.
struct WindowPlace
{
    QRect geometry;
    bool maximized = false;
};

// The place last kept; nothing when a number is missing or not a number, or
// the size is not positive.
std::optional<WindowPlace> ReadWindowPlace(const std::string &settingsFile);

// Keeps `place` for the next start. A settings file that cannot be written
// only loses the convenience: nothing is reported.
void RememberWindowPlace(const std::string &settingsFile, const WindowPlace &place);

} // namespace wendrake
