// One Translation command (click to result rendered) for a 2 KB text against
// the fake service on loopback, against a bare libcurl GET of the same
// address in the same process. What the command shows is replayed on its own
// to tell the rendering apart: the result pane (cleared, then loaded, laid out
// and painted) and the busy picture (started and stopped).
// Usage: bench_round_trip [runs]
#include "bench_stats.h"
#include "bench_window.h"
#include "busy_animation.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "maker_info.h"
#include "translation_client.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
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
    return 0;
}
