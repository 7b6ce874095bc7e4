#pragma once

#include <QString>

namespace wendrake {

// The application's title: the caption of its message boxes. Kept apart from
// QGuiApplication::applicationDisplayName, which X11 would append to every
// window title.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

} // namespace wendrake
