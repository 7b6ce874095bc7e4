// One Translation command (click to result rendered) for a 2 KB text against
// the fake service on loopback, against a bare libcurl GET of the same
// address in the same process.
// Usage: bench_round_trip [runs]
#include "bench_stats.h"
#include "fake_service.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "maker_info.h"
#include "program_folder.h"
#include "translation_client.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <curl/curl.h>

namespace {

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

double bareGet(const std::string &url, quint16 port)
{
    QElapsedTimer timer;
    timer.start();
    CURL *curl = curl_easy_init();
    const std::string connectTo = std::string(wendrake::ServiceHost) + ":80:127.0.0.1:" + std::to_string(port);
    curl_slist *route = curl_slist_append(nullptr, connectTo.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, route);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    curl_slist_free_all(route);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    preferOffscreen();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 51;

    ProgramFolder folder;
    FakeService service;
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString source = sentence.repeated(2048 / int(sentence.size()) + 1).left(2048);
    const QString trans = QStringLiteral("빠른 갈색 여우가 게으른 개를 뛰어넘는다. ").repeated(30);
    service.setDefaultReply(FakeService::json(QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(trans).toUtf8()));

    wendrake::TfrmMain window;
    window.httpClient().setConnectTo(wendrake::ServiceHost, 80, "127.0.0.1", service.port());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.sourcePane()->setPlainText(source);
    auto *translate = window.findChild<QPushButton *>(QStringLiteral("btnTranslate"));
    const std::string url = wendrake::TranslationAddress(source, QStringLiteral("en"), QStringLiteral("ko"));

    std::vector<double> command, bare, rendering;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        translate->click();
        window.resultPane()->repaint();
        const double total = double(timer.nsecsElapsed()) / 1e6;
        // Rendering: laying out and painting the same result once more.
        const QString shown = window.resultPane()->GetHTMLSource();
        timer.restart();
        window.resultPane()->LoadHTMLSource(shown);
        window.resultPane()->repaint();
        const double render = double(timer.nsecsElapsed()) / 1e6;
        const double curlOnly = bareGet(url, service.port());
        if (i < 2)
            continue; // warm-up
        command.push_back(total);
        rendering.push_back(render);
        bare.push_back(curlOnly);
    }
    QTextStream out(stdout);
    out << "one Translation command, 2 KB text, median of " << runs << " runs\n";
    out << QString::asprintf("  command (click to rendered) %7.3f ms, of which laying out and painting the result %6.3f ms\n",
                             median(command), median(rendering));
    out << QString::asprintf("  bare libcurl GET            %7.3f ms\n", median(bare));
    out << QString::asprintf("  ratio %.2f (%.2f without the rendering)\n", median(command) / median(bare),
                             (median(command) - median(rendering)) / median(bare));
    return 0;
}
