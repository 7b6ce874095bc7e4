/*
 * Keeps the main window's rectangle and maximised flag as five keys of [Window], with one file
 * access per key. A read gives a place only when all four numbers parse and both width and height
 * are above zero; Maximized, when missing, reads as false. A write swallows Error, so the first
 * key that fails stops the keys after it, while those already written stay.
 */
#include "window_place.h"

#include "error.h"
#include "ini_access.h"
#include "number_text.h"

namespace wendrake {

namespace {

const char Section[] = "Window";

std::optional<std::int32_t> readNumber(const std::string &settingsFile, const char *key)
{
    return ParseDecimalInteger(IniReadString(settingsFile, Section, key));
}

} // namespace

std::optional<WindowPlace> ReadWindowPlace(const std::string &settingsFile)
{
    const std::optional<std::int32_t> left = readNumber(settingsFile, "Left");
    const std::optional<std::int32_t> top = readNumber(settingsFile, "Top");
    const std::optional<std::int32_t> width = readNumber(settingsFile, "Width");
    const std::optional<std::int32_t> height = readNumber(settingsFile, "Height");
    // Example: Width "0" or an empty Top gives nothing, even when the other keys are present.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return WindowPlace{QRect(*left, *top, *width, *height), IniReadBool(settingsFile, Section, "Maximized")};
}

void RememberWindowPlace(const std::string &settingsFile, const WindowPlace &place)
{
    try {
        IniWriteInteger(settingsFile, Section, "Left", place.geometry.x());
        IniWriteInteger(settingsFile, Section, "Top", place.geometry.y());
        IniWriteInteger(settingsFile, Section, "Width", place.geometry.width());
        IniWriteInteger(settingsFile, Section, "Height", place.geometry.height());
        IniWriteBool(settingsFile, Section, "Maximized", place.maximized);
    } catch (const Error &) {
        // The next start opens the window in the middle of the screen.
    }
}

} // namespace wendrake
