// One run of a fresh program for bench_round_trip: the main window is shown
// with the source text in it and left idle for a moment, as a user reads it,
// then the first Translation command is timed against later ones made after
// the same pause, and against commands made back to back. Through the
// built-in service over HTTP, or through LibreTranslate over HTTPS on the
// connection kept open ("https") or on a new connection for each command,
// the service closing each one after its answer ("https-new"). Prints
// "<first ms> <later ms> <back to back ms>". Not linked with libcurl, so
// that the window loads it as the program does.
// Usage: bench_first_translation builtin|https|https-new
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
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("builtin");
    const bool secure = mode.startsWith("https");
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
        libreTranslate->setDefaultReply(
            {200, "OK", answer, "application/json", mode == "https-new" ? "Connection: close\r\n" : ""});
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
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    window.sourcePane()->setPlainText(sentence.repeated(2048 / int(sentence.size()) + 1).left(2048));
    window.sourcePane()->repaint();
    auto *translate = window.findChild<QPushButton *>(QStringLiteral("btnTranslate"));
    const auto timeCommand = [&] {
        QElapsedTimer timer;
        timer.start();
        translate->click();
        window.resultPane()->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    // The user reads the window, and then each result, before clicking.
    const int readingMs = 300;
    QTest::qWait(readingMs);
    const double first = timeCommand();
    std::vector<double> later, backToBack;
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(readingMs);
        later.push_back(timeCommand());
    }
    for (int i = 0; i < 10; ++i)
        backToBack.push_back(timeCommand());
    QTextStream(stdout) << QString::asprintf("%.3f %.3f %.3f\n", first, median(later), median(backToBack));
    return 0;
}
