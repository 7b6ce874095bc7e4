#include "command.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace wendrake {

void RunWithoutInput(const std::function<void()> &work)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread, so a worker that ends before exec() still wakes it.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // Without a thread (none could be made) the work is done here, blocking.
    if (!worker->isRunning() && !worker->isFinished()) {
        worker.reset();
        work();
        return;
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace wendrake
