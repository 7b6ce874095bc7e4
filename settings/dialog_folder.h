#pragma once

#include <QString>

#include <string>

namespace wendrake {

// The folder the Open and Save dialogs start in: the one last used, kept in
// the settings file as [General] LastFolder, while it is still a folder;
// else the user's documents folder (the home folder when there is none).
QString DialogStartFolder(const std::string &settingsFile);

// Keeps the folder of `chosenFile` for the next dialog. A settings file that
// cannot be written only loses the convenience: nothing is reported.
void RememberDialogFolder(const std::string &settingsFile, const QString &chosenFile);

} // namespace wendrake
