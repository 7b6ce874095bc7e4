#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

// Once the event loop is idle, tells the benchmark through the pipe named
// by the first argument, then quits.
inline void ReportWhenIdle(QCoreApplication &application, int argc, char *argv[])
{
    const int readyFd = argc > 1 ? std::atoi(argv[1]) : -1;
    QTimer::singleShot(0, &application, [&application, readyFd] {
        if (readyFd >= 0) {
            const char byte = 1;
            (void)!write(readyFd, &byte, 1);
        }
        application.quit();
    });
}
