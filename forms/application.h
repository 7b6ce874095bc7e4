#pragma once

class QApplication;

namespace wendrake {

// What the program entry sets up before the main window: the icon, the
// desktop entry's name and the application title.
void PrepareApplication(QApplication &application);

} // namespace wendrake
