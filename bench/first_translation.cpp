// One run of a fresh program for bench_round_trip: the main window is shown
// and left idle for a moment, as a user reads it, then the first Translation
// command is timed against the later ones, through the built-in service over
// HTTP and through LibreTranslate over HTTPS. Prints "<first ms> <later ms>"
// for each. Not linked with libcurl, so that the window loads it as the
// program does.
// Usage: bench_first_translation builtin|https
#include "bench_stats.h"
#include "fake_service.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "keep_alive_service.h"
#include "maker_info.h"
#include "program_folder.h"
#include "test_certificates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

int main(int argc, char *argv[])
{
    preferOffscreen();
    QApplication application(argc, argv);
    const bool secure = argc > 1 && QByteArray(argv[1]) == "https";
    QTemporaryDir certificates;
    ProgramFolder folder;
    FakeService builtIn;
    std::unique_ptr<TestAuthority> authority;
    std::unique_ptr<KeepAliveService> libreTranslate;
    const QString trans = QStringLiteral("빠른 갈색 여우가 게으른 개를 뛰어넘는다. ").repeated(30);
    const QByteArray answer =
        secure ? QStringLiteral("{\"translatedText\":\"%1\"}").arg(trans).toUtf8()
               : QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(trans).toUtf8();
    builtIn.setDefaultReply(FakeService::json(answer));
    if (secure) {
        authority = std::make_unique<TestAuthority>(certificates.path(), "bench-ca");
        const TestAuthority::ServerFiles files = authority->issue("lt.bench.test");
        libreTranslate = std::make_unique<KeepAliveService>(
            KeepAliveService::Certificate{files.certificateFile, files.keyFile});
        libreTranslate->setDefaultReply({200, "OK", answer, "application/json", {}});
        folder.writeSettings(
            "[Service]\nName=LibreTranslate\nLibreTranslateAddress=https://lt.bench.test\nCaFile=" +
            QFile::encodeName(authority->certificateFile()) + "\n");
    }

    wendrake::TfrmMain window;
    if (secure)
        window.httpClient().setConnectTo("lt.bench.test", 443, "127.0.0.1", libreTranslate->port());
    else
        window.httpClient().setConnectTo(wendrake::ServiceHost, 80, "127.0.0.1", builtIn.port());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The user looks at the window before the first click.
    QTest::qWait(300);
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    window.sourcePane()->setPlainText(sentence.repeated(2048 / int(sentence.size()) + 1).left(2048));
    auto *translate = window.findChild<QPushButton *>(QStringLiteral("btnTranslate"));
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer timer;
        timer.start();
        translate->click();
        window.resultPane()->repaint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double first = times.front();
    times.erase(times.begin());
    QTextStream(stdout) << QString::asprintf("%.3f %.3f\n", first, median(times));
    return 0;
}
