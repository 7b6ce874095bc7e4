#pragma once

namespace wendrake {

// Shows the program's windows to a screen reader as it expects them: the
// main window as a frame and the dialogs as dialogs (a plain widget reads as
// a "filler"), and an open popup menu, such as the help menu, among the
// application's windows (Qt leaves popups out of its tree, so an open menu
// is found nowhere). Call it before the first window is made; later calls
// do nothing.
void InstallWindowAccessibility();

} // namespace wendrake
