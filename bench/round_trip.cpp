// One Translation command (click to result rendered) for a 2 KB text against
// the fake service on loopback, against a bare libcurl GET of the same
// address in the same process. What the command shows is replayed on its own
// to tell the rendering apart: the result pane (cleared, then loaded, laid out
// and painted) and the busy picture (started and stopped).
// Then one LibreTranslate request over HTTPS against the same over HTTP, both
// on a connection already open, and the first Translation command of a fresh
// program against its later ones (bench_first_translation), each after the
// pause of a user reading the window.
// Usage: bench_round_trip [runs]
#include "bench_stats.h"
#include "bench_window.h"
#include "busy_animation.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "keep_alive_service.h"
#include "maker_info.h"
#include "program_folder.h"
#include "service_request.h"
#include "test_certificates.h"
#include "translation_client.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <curl/curl.h>

namespace {

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

// One handle for every run, as the program keeps its own.
double bareGet(CURL *curl, const std::string &url)
{
    QElapsedTimer timer;
    timer.start();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_perform(curl);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Median time of one LibreTranslate translation through `client`, the
// connection opened by warm-up requests first.
double serviceRequest(wendrake::THttpClient &client, const wendrake::ServiceDescription &service,
                      const QString &source, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        wendrake::PrepareServiceRequest(client, service);
        const wendrake::TranslationReply reply = wendrake::RequestServiceTranslation(
            client, service, source, QStringLiteral("en"), QStringLiteral("ko"));
        if (!reply.request.ok)
            qFatal("the service request failed: %s", reply.request.failureText.c_str());
        if (i >= 2)
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// HTTPS against HTTP once connected, both kept open by the service.
void secureAgainstPlain(QTextStream &out, const QString &source, const QByteArray &answer, int runs)
{
    QTemporaryDir folder;
    TestAuthority authority(folder.path(), "bench-ca");
    const TestAuthority::ServerFiles files = authority.issue("lt.bench.test");
    KeepAliveService plain;
    KeepAliveService secure(KeepAliveService::Certificate{files.certificateFile, files.keyFile});
    for (KeepAliveService *service : {&plain, &secure})
        service->setDefaultReply({200, "OK", answer, "application/json", {}});

    wendrake::ServiceDescription overHttp;
    overHttp.kind = wendrake::ServiceKind::LibreTranslate;
    overHttp.address = "http://127.0.0.1:" + std::to_string(plain.port());
    wendrake::ServiceDescription overHttps = overHttp;
    overHttps.address = "https://lt.bench.test";
    overHttps.caCertificates = authority.certificatePem();
    wendrake::THttpClient plainClient;
    wendrake::THttpClient secureClient;
    secureClient.setConnectTo("lt.bench.test", 443, "127.0.0.1", secure.port());
    const double http = serviceRequest(plainClient, overHttp, source, runs);
    const double https = serviceRequest(secureClient, overHttps, source, runs);
    out << "LibreTranslate request, 2 KB text, connection open, median of " << runs << " runs\n";
    out << QString::asprintf("  HTTP %7.3f ms   HTTPS %7.3f ms   ratio %.2f   (connections: %d and %d)\n",
                             http, https, https / http, plain.connections(), secure.connections());
}

// The first Translation command of a fresh program against its later ones.
void firstAgainstLater(QTextStream &out, const char *mode, int programs)
{
    std::vector<double> first, later, backToBack;
    for (int i = 0; i < programs; ++i) {
        QProcess program;
        program.start(QStringLiteral(FIRST_TRANSLATION_PROGRAM), {QLatin1String(mode)});
        if (!program.waitForFinished(60000) || program.exitCode() != 0)
            qFatal("bench_first_translation failed");
        const QList<QByteArray> figures = program.readAllStandardOutput().trimmed().split(' ');
        first.push_back(figures.value(0).toDouble());
        later.push_back(figures.value(1).toDouble());
        backToBack.push_back(figures.value(2).toDouble());
    }
    out << QString::asprintf(
        "  %-10s first %7.3f ms   later %7.3f ms   ratio %.2f   (back to back %7.3f ms)\n", mode,
        median(first), median(later), median(first) / median(later), median(backToBack));
}

} // namespace

int main(int argc, char *argv[])
{
    preferOffscreen();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 51;

    BenchWindow bench;
    FakeService &service = bench.service;
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString source = sentence.repeated(2048 / int(sentence.size()) + 1).left(2048);
    const QString trans = QStringLiteral("빠른 갈색 여우가 게으른 개를 뛰어넘는다. ").repeated(30);
    service.setDefaultReply(
        FakeService::json(QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(trans).toUtf8()));

    if (!bench.show())
        return 1;
    wendrake::TfrmMain &window = bench.window;
    window.sourcePane()->setPlainText(source);
    auto *translate = window.findChild<QPushButton *>(QStringLiteral("btnTranslate"));
    auto *busyImage = window.findChild<QLabel *>(QStringLiteral("ImgLoad"));
    const std::string url = wendrake::TranslationAddress(source, QStringLiteral("en"), QStringLiteral("ko"));

    CURL *curl = curl_easy_init();
    const std::string connectTo =
        std::string(wendrake::ServiceHost) + ":80:127.0.0.1:" + std::to_string(service.port());
    curl_slist *route = curl_slist_append(nullptr, connectTo.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, route);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);

    std::vector<double> command, bare, pane, busy;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        translate->click();
        window.resultPane()->repaint();
        const double total = double(timer.nsecsElapsed()) / 1e6;

        const QString shown = window.resultPane()->GetHTMLSource();
        timer.restart();
        window.resultPane()->LoadHTMLSource(QString());
        window.resultPane()->repaint();
        window.resultPane()->LoadSanitizedHTML(shown);
        window.resultPane()->repaint();
        const double paneWork = double(timer.nsecsElapsed()) / 1e6;

        timer.restart();
        wendrake::StartBusyAnimation(busyImage, "bar");
        busyImage->repaint();
        wendrake::StopBusyAnimation(busyImage);
        const double busyWork = double(timer.nsecsElapsed()) / 1e6;

        const double curlOnly = bareGet(curl, url);
        if (i < 2)
            continue; // warm-up
        command.push_back(total);
        pane.push_back(paneWork);
        busy.push_back(busyWork);
        bare.push_back(curlOnly);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(route);
    const double rendering = median(pane) + median(busy);
    QTextStream out(stdout);
    out << "one Translation command, 2 KB text, median of " << runs << " runs\n";
    out << QString::asprintf("  command (click to rendered) %7.3f ms\n", median(command));
    out << QString::asprintf("    result pane: clear, load, lay out, paint %7.3f ms\n", median(pane));
    out << QString::asprintf("    busy picture: start, paint, stop         %7.3f ms\n", median(busy));
    out << QString::asprintf("  bare libcurl GET            %7.3f ms\n", median(bare));
    out << QString::asprintf("  ratio %.2f; without the rendering %.2f (%.3f ms)\n",
                             median(command) / median(bare), (median(command) - rendering) / median(bare),
                             median(command) - rendering);

    secureAgainstPlain(out, source, QStringLiteral("{\"translatedText\":\"%1\"}").arg(trans).toUtf8(), runs);
    out << "first Translation command of a fresh program against the later ones (median of 11 programs)\n";
    firstAgainstLater(out, "builtin", 11);
    firstAgainstLater(out, "https", 11);
    firstAgainstLater(out, "https-new", 11);
    return 0;
}
