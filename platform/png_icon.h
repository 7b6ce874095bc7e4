#pragma once

#include <QIcon>
#include <QString>

namespace wendrake {

// A picture from the program's own PNG resources, decoded at once, with its
// twice-as-large drawing ("name@2x.png") for scaled screens when there is one.
QIcon PngIcon(const QString &resource);

} // namespace wendrake
