// The core routines against libraries doing the same work: query encoding
// of 10 MB against libcurl's curl_easy_escape, and the JSON reader against
// QJsonDocument::fromJson on the same strict 1 MB answer; and the time and
// peak memory of reading answers just under the 16 MiB limit, ordinary and
// hostile ones.
// Usage: bench_core_functions
#include "bench_stats.h"
#include "json_reader.h"
#include "translation_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>
#include <QTextStream>

#include <curl/curl.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

namespace {

template <typename Work> double medianMilliseconds(int runs, Work &&work)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(samples);
}

// Linux: what the process holds now and the most it held since
// resetPeakMemory(), in bytes.
qint64 statusBytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size())) * 1024;
    }
    return -1;
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A strict answer of about `bytes` bytes, as the service sends it.
QByteArray ordinaryAnswer(qsizetype bytes)
{
    QByteArray json = "{\"sentences\":[";
    for (int i = 0; json.size() < bytes; ++i) {
        json += (i ? "," : "") + QByteArray("{\"trans\":\"번역된 문장 ") + QByteArray::number(i) +
                "\\n\",\"orig\":\"A sentence \\\"quoted\\\" here\",\"backend\":3,\"score\":0.93}";
    }
    return json + "],\"src\":\"en\",\"confidence\":1}";
}

struct Reading
{
    double milliseconds = 0;
    qint64 peakBytes = 0; // beyond the answer itself
};

// Reads `answer` as a translation, three times: the median time and the
// memory the reading took beyond the answer.
Reading readAnswer(const QByteArray &bytes)
{
    const QString answer = QString::fromUtf8(bytes);
    std::vector<double> times;
    qint64 peak = 0;
    for (int run = 0; run < 3; ++run) {
        QString result;
        std::string error;
        resetPeakMemory();
        const qint64 before = statusBytes("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        wendrake::ParseTranslation(answer, result, error);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        peak = std::max(peak, statusBytes("VmHWM:") - before);
    }
    return {median(times), peak};
}

// Time at 1 MiB and just under the 16 MiB limit, how it grows, and the peak
// memory at the limit as a multiple of the answer's size in memory (two
// bytes a character).
void measureAnswer(QTextStream &out, const char *name, const std::function<QByteArray(qsizetype)> &make)
{
    const qsizetype limit = wendrake::THttpClient::AnswerLimit - 64;
    const QByteArray small = make(limit / 16);
    const QByteArray large = make(limit);
    const Reading atSmall = readAnswer(small);
    const Reading atLarge = readAnswer(large);
    const double answerBytes = double(QString::fromUtf8(large).size()) * 2;
    out << QString::asprintf("  %-28s %8.1f ms %8.1f ms   %5.2f   +%6.1f MiB = %.2f x\n", name,
                             atSmall.milliseconds, atLarge.milliseconds,
                             std::log(atLarge.milliseconds / atSmall.milliseconds) /
                                 std::log(double(large.size()) / double(small.size())),
                             double(atLarge.peakBytes) / (1 << 20), double(atLarge.peakBytes) / answerBytes);
}

} // namespace

int main()
{
    QTextStream out(stdout);
    std::string bytes(10 * 1024 * 1024, '\0');
    QRandomGenerator random(42);
    // Mostly text, as a translation source is: letters, blanks, some UTF-8.
    const char alphabet[] = "abcdefghij klmnopqrstuvwxyz ABCDEFG.,!?\xEC\x95\x88\xEB\x85\x95";
    for (char &c : bytes)
        c = alphabet[random.bounded(int(sizeof alphabet - 1))];

    std::size_t sink = 0;
    const double ours = medianMilliseconds(7, [&] { sink += wendrake::EncodeQueryValue(bytes).size(); });
    CURL *curl = curl_easy_init();
    const double theirs = medianMilliseconds(7, [&] {
        char *escaped = curl_easy_escape(curl, bytes.data(), int(bytes.size()));
        sink += std::strlen(escaped);
        curl_free(escaped);
    });
    curl_easy_cleanup(curl);
    out << QString::asprintf("EncodeQueryValue, 10 MB: %8.2f ms   curl_easy_escape: %8.2f ms   ratio %.2f\n",
                             ours, theirs, ours / theirs);

    const QByteArray json = ordinaryAnswer(1024 * 1024);
    const QString text = QString::fromUtf8(json);
    const std::vector<wendrake::JsonPath> everyTrans{wendrake::JsonPath()
                                                         .member(QStringLiteral("sentences"))
                                                         .everyElement()
                                                         .member(QStringLiteral("trans"))};
    const double reader = medianMilliseconds(
        15, [&] { sink += std::size_t(wendrake::ReadJsonPaths(text, everyTrans)->front().count); });
    const double qt =
        medianMilliseconds(15, [&] { sink += std::size_t(QJsonDocument::fromJson(json).object().size()); });
    out << QString::asprintf("JSON reader, 1 MB:      %8.2f ms   QJsonDocument:    %8.2f ms   ratio %.2f\n",
                             reader, qt, reader / qt);

    out << "reading answers: 1 MiB, 16 MiB, growth exponent, peak memory at 16 MiB beyond the answer\n";
    measureAnswer(out, "ordinary answer", ordinaryAnswer);
    // Escaped CR LF pairs make the reader work on a copy of the answer.
    measureAnswer(out, "one trans, CR LF escapes", [](qsizetype size) -> QByteArray {
        return "{\"sentences\":[{\"trans\":\"" + QByteArray("ab\\r\\n").repeated(size / 6) + "\"}]}";
    });
    measureAnswer(out, "[,,,...]",
                  [](qsizetype size) -> QByteArray { return '[' + QByteArray(size, ',') + ']'; });
    measureAnswer(out, "sentences [,,,...]", [](qsizetype size) -> QByteArray {
        return "{\"sentences\":[" + QByteArray(size, ',') + "]}";
    });
    measureAnswer(out, "{a:1,a:1,...}", [](qsizetype size) -> QByteArray {
        return "{\"sentences\":[]," + QByteArray("a:1,").repeated(size / 4) + '}';
    });
    measureAnswer(out, "nesting 511 deep, repeated", [](qsizetype size) -> QByteArray {
        const QByteArray deep = QByteArray(510, '[') + QByteArray(510, ']') + ',';
        return "{\"sentences\":[" + deep.repeated(size / deep.size()) + "]}";
    });
    // The result is the JSON text of what "trans" holds: "null," for each comma.
    measureAnswer(out, "trans [,,,...]", [](qsizetype size) -> QByteArray {
        return "{\"sentences\":[{\"trans\":[" + QByteArray(size, ',') + "]}]}";
    });
    return sink == 0;
}
