#pragma once

#include <QString>

namespace wendrake {

// The application's general error report: a message box with the
// application title as caption, an error icon, and `failure` with a full stop.
void ShowErrorReport(const QString &failure);

} // namespace wendrake
