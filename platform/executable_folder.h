#pragma once

#include <QString>

namespace wendrake {

// The folder of the running program, with its trailing separator. Settings,
// language files, the resource bundle and the skin all resolve against it,
// never against the current directory.
QString ExecutableFolder();

} // namespace wendrake
