#pragma once

#include <QIcon>
#include <QString>

namespace wendrake {

// A picture from the program's own PNG resources, decoded at once.
QIcon PngIcon(const QString &resource);

} // namespace wendrake
