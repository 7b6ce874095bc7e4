// How one Translation command grows with the text: sources of 1 KB to 1 MB
// (900 KB: libcurl sends no request over 1 MiB) with answers of the same
// size, against the fake service on loopback; and results holding 1 000 to
// 100 000 escapes, which the sanitizer decodes.
// Usage: bench_scaling
#include "bench_stats.h"
#include "fake_service.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "maker_info.h"
#include "program_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <cmath>

namespace {

// Builds an answer whose "trans" holds exactly `bytes` bytes, wrapped in the fixed JSON around it.
// For example, a 10-byte piece and 25 bytes give two pieces and five 'x'.
QByteArray answerOfSize(qsizetype bytes, const QByteArray &piece)
{
    // Whole pieces, padded with ASCII: never a character cut in two.
    const QByteArray trans = piece.repeated(bytes / piece.size()) + QByteArray(bytes % piece.size(), 'x');
    return "{\"sentences\":[{\"trans\":\"" + trans + "\"}]}";
}

// The click returns only once the request has ended and the result is set. The forced repaint adds
// the painting of the result pane, so the figure runs from click to result rendered.
double commandMilliseconds(wendrake::TfrmMain &window, QPushButton *translate)
{
    QElapsedTimer timer;
    timer.start();
    translate->click();
    window.resultPane()->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Least-squares slope of log(time) over log(size).
double growthExponent(const std::vector<double> &sizes, const std::vector<double> &times)
{
    // First pass: the means of log(size) and log(time).
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        mx += std::log(sizes[i]) / double(sizes.size());
        my += std::log(times[i]) / double(sizes.size());
    }
    // The slope is their covariance over the variance of log(size). For example, sizes 1 and 2
    // with times 1 and 4 give log 4 / log 2 = 2, quadratic growth.
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sxy += (std::log(sizes[i]) - mx) * (std::log(times[i]) - my);
        sxx += (std::log(sizes[i]) - mx) * (std::log(sizes[i]) - mx);
    }
    return sxy / sxx;
}

// Takes runs + 1 commands and drops the first as warm-up. With an even `runs`, median() returns
// the upper of the two middle samples.
double medianCommand(wendrake::TfrmMain &window, QPushButton *translate, int runs)
{
    std::vector<double> samples;
    for (int i = 0; i < runs + 1; ++i) {
        const double ms = commandMilliseconds(window, translate);
        if (i > 0) // warm-up
            samples.push_back(ms);
    }
    return median(samples);
}

} // namespace

int main(int argc, char *argv[])
{
    preferOffscreen();
    QApplication application(argc, argv);
    ProgramFolder folder;
    FakeService service;
    wendrake::TfrmMain window;
    // Requests for the service host on port 80 go to the fake service on loopback instead.
    window.httpClient().setConnectTo(wendrake::ServiceHost, 80, "127.0.0.1", service.port());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *translate = window.findChild<QPushButton *>(QStringLiteral("btnTranslate"));
    QTextStream out(stdout);

    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QByteArray korean = QStringLiteral("빠른 갈색 여우가 게으른 개를 뛰어넘는다. ").toUtf8();
    std::vector<double> sizes, times;
    out << "one Translation command by text size (source and answer alike), median\n";
    for (const qsizetype size :
         {qsizetype(1) << 10, qsizetype(10) << 10, qsizetype(100) << 10, qsizetype(1) << 20}) {
        // libcurl refuses a request over 1 MiB, query included: the largest source is 900 KB.
        const qsizetype sourceSize = std::min(size, qsizetype(900) << 10);
        // Whole ASCII sentences, cut to sourceSize characters, so the source's characters and
        // bytes are equal in number.
        window.sourcePane()->setPlainText(
            sentence.repeated(sourceSize / sentence.size() + 1).left(sourceSize));
        service.setDefaultReply(FakeService::json(answerOfSize(size, korean)));
        // The 1 MiB case takes only 5 runs to keep the bench short.
        const double ms = medianCommand(window, translate, size >= (qsizetype(1) << 20) ? 5 : 15);
        // Each Hangul letter takes three UTF-8 bytes, so the shown text has fewer characters than
        // the answer has bytes. A quarter of `size` still separates a real translation from a
        // short text.
        if (window.resultPane()->GetPlainText().size() < size / 4) {
            QTextStream(stderr) << "the " << size << "-byte command showed no translation: "
                                << window.resultPane()->GetPlainText().left(80) << '\n';
            return 1;
        }
        sizes.push_back(double(size));
        times.push_back(ms);
        out << QString::asprintf("  %8lld bytes  %10.2f ms\n", static_cast<long long>(size), times.back());
    }
    out << QString::asprintf("  growth exponent %.2f (1.00 is linear)\n", growthExponent(sizes, times));
    // Uses only the last two sizes, 100 KB and 1 MB (ratio 10.24). A time that also grows
    // 10.24-fold gives 1.00.
    const double upper = std::log(times[3] / times[2]) / std::log(sizes[3] / sizes[2]);
    out << QString::asprintf("  between 100 KB and 1 MB %.2f\n", upper);

    // The sanitizer decodes the result's escapes: time by their number.
    window.sourcePane()->setPlainText(QStringLiteral("escapes"));
    std::vector<double> counts, escapeTimes;
    out << "a result full of escapes (two in each 22 bytes), median\n";
    for (const int count : {1000, 10000, 100000}) {
        // In the JSON, each backslash pair becomes one, so the result holds escapes as text.
        // count/2 pieces of two escapes each give count escapes, for example 500 pieces for 1000.
        const QByteArray escapes = QByteArray("x \\\\u0026lt; y \\\\u003d ").repeated(count / 2);
        service.setDefaultReply(FakeService::json("{\"sentences\":[{\"trans\":\"" + escapes + "\"}]}"));
        counts.push_back(count);
        // The 100 000-escape case takes 5 runs, the others 9.
        escapeTimes.push_back(medianCommand(window, translate, count >= 100000 ? 5 : 9));
        out << QString::asprintf("  %8d escapes  %10.2f ms\n", count, escapeTimes.back());
    }
    out << QString::asprintf("  growth exponent %.2f\n", growthExponent(counts, escapeTimes));
    return 0;
}
