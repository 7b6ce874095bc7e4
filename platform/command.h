#pragma once

#include "error.h"
#include "error_report.h"

#include <QString>

class QEvent;
class QObject;

#include <exception>
#include <functional>

namespace wendrake {

// Runs one command of a window. A failure it throws ends the command and goes
// to the error report; the program carries on.
template <typename Command> void RunCommand(Command &&command)
{
    try {
        command();
    } catch (const Error &failure) {
        ShowErrorReport(failure.message());
    } catch (const std::exception &failure) {
        ShowErrorReport(QString::fromUtf8(failure.what()));
    }
}

// Runs `work` on a worker thread and waits for it. Meanwhile this thread
// keeps painting and animating, but user input is dropped (never held back
// and replayed later), except the events `allowInput` lets through, such as
// those of a Cancel button. What `work` throws is thrown again here.
void RunWithoutInput(const std::function<void()> &work,
                     const std::function<bool(QObject *receiver, QEvent *event)> &allowInput = {});

} // namespace wendrake
