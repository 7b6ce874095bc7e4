#include "command.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>

using namespace wendrake;
using namespace std::chrono_literals;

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
            bool timerFired = false;
            bool timerFiredBeforeWorkEnded = false;
            std::atomic<bool> workEnded{false};
            QThread *workThread = nullptr;
            QTimer::singleShot(20, this, [&] {
                timerFired = true;
                timerFiredBeforeWorkEnded = !workEnded;
            });
            RunWithoutInput([&] {
                workThread = QThread::currentThread();
                std::this_thread::sleep_for(150ms);
                workEnded = true;
            });
            QVERIFY(workEnded);
            QVERIFY(workThread != QThread::currentThread());
            QVERIFY(timerFired);
            QVERIFY(timerFiredBeforeWorkEnded);
        }
    }

    void failureOfTheWork_reachesTheCaller()
    {
        QVERIFY_THROWS_EXCEPTION(Error, RunWithoutInput([] { throw Error(QStringLiteral("gone")); }));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RunWithoutInput([] { throw std::runtime_error("gone"); }));
        // The next command is not held up by the failed one.
        bool done = false;
        RunWithoutInput([&] { done = true; });
        QVERIFY(done);
    }

    void callDuringTheWait_isDoneToo()
    {
        bool innerDone = false;
        bool outerDone = false;
        QTimer::singleShot(20, this, [&] { RunWithoutInput([&] { innerDone = true; }); });
        RunWithoutInput([&] {
            std::this_thread::sleep_for(150ms);
            outerDone = true;
        });
        QVERIFY(outerDone);
        QVERIFY(innerDone);
    }
};

QTEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"
