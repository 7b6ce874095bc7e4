#pragma once

class QApplication;

namespace wendrake {

// What the program entry sets up before the main window: the icon, the
// desktop entry's name, the application title, and writes that fail rather
// than end the program at the file-size limit.
void PrepareApplication(QApplication &application);

} // namespace wendrake
