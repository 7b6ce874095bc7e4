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

#include <fstream>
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

// Reads `answer` as a translation: the time, and the memory the reading
// took beyond the answer itself, as a multiple of the answer's size in
// memory (two bytes a character).
void measureAnswer(QTextStream &out, const char *name, const QByteArray &bytes)
{
    const QString answer = QString::fromUtf8(bytes);
    QString result;
    std::string error;
    resetPeakMemory();
    const qint64 before = statusBytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    wendrake::ParseTranslation(answer, result, error);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qint64 peak = statusBytes("VmHWM:") - before;
    const double answerBytes = double(answer.size()) * 2;
    out << QString::asprintf("  %-34s %6.1f MiB  %8.1f ms  peak +%7.1f MiB = %.2f x  (result %.1f MiB%s)\n",
                             name, double(bytes.size()) / (1 << 20), ms, double(peak) / (1 << 20),
                             double(peak) / answerBytes, double(result.size()) * 2 / (1 << 20),
                             error.empty() ? "" : ", failed");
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

    const qsizetype limit = wendrake::THttpClient::AnswerLimit - 64;
    const QByteArray commas(limit, ',');
    out << "reading answers just under the 16 MiB limit (peak: beyond the answer itself)\n";
    measureAnswer(out, "ordinary answer", ordinaryAnswer(limit));
    // Escaped CR LF pairs make the reader work on a copy of the answer.
    measureAnswer(out, "one trans, CR LF escapes",
                  "{\"sentences\":[{\"trans\":\"" + QByteArray("ab\\r\\n").repeated(limit / 6) + "\"}]}");
    measureAnswer(out, "[,,,...]", '[' + commas + ']');
    measureAnswer(out, "sentences [,,,...]", "{\"sentences\":[" + commas + "]}");
    measureAnswer(out, "{a:1,a:1,...}", "{\"sentences\":[]," + QByteArray("a:1,").repeated(limit / 4) + '}');
    measureAnswer(out, "nesting 512 deep, repeated",
                  "{\"sentences\":[" +
                      QByteArray(QByteArray(510, '[') + QByteArray(510, ']') + ',').repeated(limit / 1021) +
                      "]}");
    // The result is the JSON text of what "trans" holds: five characters
    // for each comma here.
    measureAnswer(out, "trans [,,,...]", "{\"sentences\":[{\"trans\":[" + commas + "]}]}");
    return sink == 0;
}
