#pragma once

#include <QString>

#include <functional>

namespace wendrake {

// The application's general error report: a message box with the
// application title as caption, an error icon, and `failure` with a full stop.
void ShowErrorReport(const QString &failure);

// Test seam: the report's full text goes to `handler` instead of a box
// (an empty handler restores the box).
void SetErrorReportHandlerForTesting(std::function<void(const QString &)> handler);

} // namespace wendrake
