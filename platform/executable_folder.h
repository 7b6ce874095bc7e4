#pragma once

#include <QString>

namespace wendrake {

// The folder of the running program, with its trailing separator. Settings,
// language files, the resource bundle and the skin all resolve against it,
// never against the current directory.
QString ExecutableFolder();

// Test seam: pretend the program lives in `folder` (empty restores the real one).
void SetExecutableFolderForTesting(const QString &folder);

} // namespace wendrake
