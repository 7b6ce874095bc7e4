#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

// Once `window` has been painted for the first time and the event loop is
// idle again, tells the benchmark through the pipe named by the first
// argument, then quits.
class ReportWhenShown final : public QObject
{
public:
    ReportWhenShown(QWidget &window, int argc, char *argv[]) : m_readyFd(argc > 1 ? std::atoi(argv[1]) : -1)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The window's children paint in the same pass, right after it.
            QTimer::singleShot(0, this, [this] {
                if (m_readyFd >= 0) {
                    const char byte = 1;
                    (void)!write(m_readyFd, &byte, 1);
                }
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_readyFd;
    bool m_painted = false;
};
