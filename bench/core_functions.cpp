// The core routines against libraries doing the same work: query encoding
// of 10 MB against libcurl's curl_easy_escape, and the JSON reader against
// QJsonDocument::fromJson on the same strict 1 MB answer.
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

    QByteArray json = "{\"sentences\":[";
    for (int i = 0; json.size() < 1024 * 1024; ++i) {
        json += (i ? "," : "") + QByteArray("{\"trans\":\"번역된 문장 ") + QByteArray::number(i) +
                "\\n\",\"orig\":\"A sentence \\\"quoted\\\" here\",\"backend\":3,\"score\":0.93}";
    }
    json += "],\"src\":\"en\",\"confidence\":1}";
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
    return sink == 0;
}
