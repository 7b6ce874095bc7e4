#include "command.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace wendrake;
using namespace std::chrono_literals;

namespace {

// Waits, on the worker, until `flag` is set on the window's thread; gives up
// after a long while so that a fault ends the test instead of hanging it.
void waitFor(const std::atomic<bool> &flag)
{
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!flag && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
}

} // namespace

// The waiting work of a command runs off the window's thread, which keeps
// handling its events meanwhile; whatever happens, the caller gets the
// outcome only once the work is over.
class TestCommand final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void work_runsElsewhereWhileEventsGoOn()
    {
        for (int round = 0; round < 3; ++round) {
            std::atomic<bool> timerFired{false};
            bool workEnded = false;
            QThread *workThread = nullptr;
            QTimer::singleShot(0, this, [&] { timerFired = true; });
            // The work ends only once the window's thread has handled the timer.
            RunWithoutInput([&] {
                workThread = QThread::currentThread();
                waitFor(timerFired);
                workEnded = true;
            });
            QVERIFY(workEnded);
            QVERIFY(timerFired);
            QVERIFY(workThread != QThread::currentThread());
        }
    }

    void failureOfTheWork_reachesTheCaller()
    {
        QVERIFY_THROWS_EXCEPTION(Error, RunWithoutInput([] { throw Error(QStringLiteral("gone")); }));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 RunWithoutInput([] { throw std::runtime_error("gone"); }));
        // The next command is not held up by the failed one.
        bool done = false;
        RunWithoutInput([&] { done = true; });
        QVERIFY(done);
    }

    void callDuringTheWait_isDoneToo()
    {
        std::atomic<bool> innerDone{false};
        bool outerSawInner = false;
        QTimer::singleShot(0, this, [&] { RunWithoutInput([&] { innerDone = true; }); });
        RunWithoutInput([&] {
            waitFor(innerDone);
            outerSawInner = innerDone;
        });
        QVERIFY(outerSawInner);
    }
};

QTEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"
