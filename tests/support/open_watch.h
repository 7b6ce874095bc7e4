#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe that tells whether anyone opened it for reading; every such
// open is answered at once with an empty stream, so no reader ever hangs.
class OpenWatch final
{
public:
    explicit OpenWatch(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (::mkfifo(m_path.constData(), 0600) != 0)
            qFatal("cannot make the pipe %s", m_path.constData());
        m_writer = std::thread([this] {
            while (!m_released) {
                const int fd = ::open(m_path.constData(), O_WRONLY);
                if (!m_released)
                    m_opened = true;
                ::close(fd);
            }
        });
    }
    ~OpenWatch() { release(); }

    bool wasOpened()
    {
        release();
        return m_opened;
    }

    // Whether it was opened so far; the watch goes on.
    bool openedYet() const { return m_opened; }

private:
    void release()
    {
        if (!m_writer.joinable())
            return;
        m_released = true;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        ::close(fd);
    }

    QByteArray m_path;
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
