// Time from a click on Cancel to the window being idle again, with the
// request stalled at a fake service on loopback that accepts and never
// answers: the cancel must not wait for libcurl's next look at the transfer.
// Usage: bench_cancel [runs]
#include "bench_stats.h"
#include "bench_window.h"
#include "frm_Main.h"
#include "html_edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    preferOffscreen();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 51;

    BenchWindow bench;
    FakeService &service = bench.service;
    service.setDefaultReply(FakeService::stall());
    if (!bench.show())
        return 1;
    wendrake::TfrmMain &window = bench.window;
    window.sourcePane()->setPlainText(QStringLiteral("Wait for me."));
    auto *translate = window.findChild<QPushButton *>(QStringLiteral("btnTranslate"));

    std::vector<double> toIdle;
    QElapsedTimer sinceCancel;
    // Once the service holds the request, Cancel is clicked as a user would.
    QTimer poll;
    int seen = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (service.requestCount() == seen)
            return;
        seen = service.requestCount();
        sinceCancel.start();
        QTest::mouseClick(translate, Qt::LeftButton);
    });
    poll.start(1);
    for (int i = 0; i < runs + 2; ++i) {
        QTest::mouseClick(translate, Qt::LeftButton);
        // Back from the click: the request has ended and the result is shown.
        QCoreApplication::processEvents();
        const double milliseconds = double(sinceCancel.nsecsElapsed()) / 1e6;
        if (i >= 2) // warm-up
            toIdle.push_back(milliseconds);
    }
    poll.stop();
    std::sort(toIdle.begin(), toIdle.end());
    QTextStream(stdout) << QString::asprintf(
        "Cancel to idle, %d runs: median %.2f ms, 90th percentile %.2f ms, "
        "slowest %.2f ms\n",
        runs, median(toIdle), toIdle[toIdle.size() * 9 / 10], toIdle.back());
    return 0;
}
