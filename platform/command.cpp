#include "command.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace wendrake {

namespace {

// One thread, kept for the program's lifetime, does the waiting work of every
// command: starting a thread for each request cost a third of the request
// itself on a fast line.
class WorkerThread
{
public:
    ~WorkerThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Hands `job` to the thread; false when the thread is busy or cannot be started.
    bool start(std::function<void()> job)
    {
        const std::lock_guard lock(m_mutex);
        if (m_job)
            return false;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { serve(); });
            } catch (const std::system_error &) {
                return false;
            }
        }
        m_job = std::move(job);
        m_changed.notify_all();
        return true;
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_job; });
    }

private:
    void serve()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_stopping || m_job; });
            if (!m_job)
                return;
            lock.unlock();
            m_job();
            lock.lock();
            m_job = nullptr;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_job;
    bool m_stopping = false;
    std::thread m_thread;
};

bool isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Drops the application's user input while installed, but for what the
// caller lets through.
class InputDropper final : public QObject
{
public:
    explicit InputDropper(const std::function<bool(QObject *, QEvent *)> &allow) : m_allow(allow)
    {
        qApp->installEventFilter(this);
    }
    ~InputDropper() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        return isUserInput(event) && !(m_allow && m_allow(receiver, event));
    }

private:
    const std::function<bool(QObject *, QEvent *)> &m_allow;
};

WorkerThread &worker()
{
    static WorkerThread thread;
    return thread;
}

} // namespace

void RunWithoutInput(const std::function<void()> &work,
                     const std::function<bool(QObject *, QEvent *)> &allowInput)
{
    std::exception_ptr failure;
    QEventLoop loop;
    const bool started = worker().start([&work, &failure, &loop] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so it also wakes a loop that has not started yet.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Without the worker (busy with an outer command, or no thread could be
    // made) the work is done here, blocking.
    if (!started) {
        work();
        return;
    }
    {
        const InputDropper dropper(allowInput);
        loop.exec();
    }
    // The loop may also have been ended from outside (the application quitting);
    // the work still uses this frame until it is done.
    worker().waitUntilIdle();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace wendrake
