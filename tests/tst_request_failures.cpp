/*
 * Drives the real THttpClient against loopback fakes to check the text the user sees for each way
 * a translation request can fail. Each data row picks a Route and a reply for the fake. The Route
 * decides whether the client goes to the FakeService, to a ClosedPort's port, to an unresolvable
 * host, or through a proxy. shownAfter turns the response into text: the RequestFailureMessage if
 * there is one, otherwise ParseTranslation's error or result. A second test loads each shipped
 * language file and checks every failure text against the built-in one.
 */
#include "fake_service.h"
#include "maker_info.h"
#include "message_texts.h"
#include "program_folder.h"
#include "request_failure_message.h"
#include "translation_client.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace wendrake;

namespace {

// Where the client is sent: to the fake, to a ClosedPort's port, or to an unresolvable host, or
// through a proxy that is the fake, a ClosedPort's port or an unresolvable name.
enum class Route { Service, RefusedService, UnknownHost, Proxy, RefusingProxy, UnknownProxy };

// The English message the window shows for one translation through `client`,
// or the answer's reading's error text when the request itself went through.
QString shownAfter(THttpClient &client, const std::string &url)
{
    const HttpResponse response = client.get(url);
    // No language file is set on these texts, so the built-in entries are used.
    const QString failure = RequestFailureMessage(response, TMessageTexts("TfrmMain", RequestFailureTexts()));
    // An empty message means the request itself went through, and the answer's content decides the
    // text.
    if (!failure.isEmpty())
        return failure;
    QString resultText;
    std::string errorText;
    // A response that is not ok hands its failureText to the parser in place of a body.
    ParseTranslation(response.ok ? QString::fromUtf8(response.body)
                                 : QString::fromStdString(response.failureText),
                     resultText, errorText);
    // The parser's error text wins over any result text.
    return errorText.empty() ? resultText : QString::fromStdString(errorText);
}

// The "%n" placeholders a text holds.
QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    // Only single-digit placeholders %1 to %9 are collected, and the set ignores how often each
    // appears.
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured());
    return found;
}

} // namespace

// Each way a request fails, through the real client against loopback fakes,
// ends in its own message that names what the user can act on.
class TestRequestFailures final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failure_isNamed_data()
    {
        // Routes are stored as int, so the column needs no registered metatype for Route.
        QTest::addColumn<int>("route");
        QTest::addColumn<QByteArray>("reply"); // "stall", "close" or the bytes to send
        QTest::addColumn<QString>("shown");    // %HOST%: the service host; %PORT%: the port the fake holds
        const int service = int(Route::Service);
        const int proxy = int(Route::Proxy);
        // The reserved .invalid domain never resolves.
        QTest::newRow("host name does not resolve")
            << int(Route::UnknownHost) << QByteArray()
            << QStringLiteral(
                   "The service host no-such-host.invalid cannot be found. Check your network connection.");
        // The message names the service host and port 80, because the client still asks for them
        // and only its connection is redirected.
        QTest::newRow("connection refused")
            << int(Route::RefusedService) << QByteArray()
            << QStringLiteral(
                   "The service at %HOST%, port 80, cannot be reached. Check your network connection, or "
                   "try again later.");
        QTest::newRow("proxy refuses")
            << int(Route::RefusingProxy) << QByteArray()
            << QStringLiteral(
                   "The proxy 127.0.0.1, port %PORT%, cannot be reached. Check the proxy settings in "
                   "Options.");
        QTest::newRow("proxy does not resolve")
            << int(Route::UnknownProxy) << QByteArray()
            << QStringLiteral(
                   "The proxy no-such-proxy.invalid, port 8080, cannot be reached. Check the proxy "
                   "settings in Options.");
        // The fake closes the connection without any answer.
        QTest::newRow("proxy closes")
            << proxy << QByteArray("close")
            << QStringLiteral("The proxy 127.0.0.1, port %PORT%, cannot be reached. "
                              "Check the proxy settings in Options.");
        // A 407 with a Basic challenge asks for proxy credentials, and the message names the proxy
        // host and points to Options.
        QTest::newRow("proxy wants a password")
            << proxy
            << FakeService::status(407, "Proxy Authentication Required",
                                   "Proxy-Authenticate: Basic realm=\"p\"\r\n")
                   .bytes
            << QStringLiteral("The proxy 127.0.0.1 needs a user name and password. Enter them in Options.");
        // The fake holds the request unanswered, and the one-second read timeout set below ends
        // the wait.
        QTest::newRow("no data in time")
            << service << QByteArray("stall")
            << QStringLiteral("The service did not answer in time. Try again later.");
        QTest::newRow("error status")
            << service << FakeService::status(503, "Service Unavailable").bytes
            << QStringLiteral("The service answered with status 503 Service Unavailable. "
                              "Try again later.");
        // The redirect is reported as a status, not followed.
        QTest::newRow("redirect")
            << service << FakeService::status(302, "Found", "Location: http://elsewhere.invalid/\r\n").bytes
            << QStringLiteral("The service answered with status 302 Found. Try again later.");
        // The length is declared as 17000000 bytes and sent in full.
        QTest::newRow("answer over the limit")
            << service
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 17000000\r\n\r\n") + QByteArray(17000000, 'x')
            << QStringLiteral("The service's answer was too large to show.");
        // Only part of the promised 100 bytes arrives.
        QTest::newRow("closed inside the answer")
            << service << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"sente")
            << QStringLiteral("Internet Connection Closed.");
        // A successful status with a body that holds no translation ends in the parser's error,
        // not in a failure message.
        QTest::newRow("not JSON") << service << FakeService::status(200, "OK", {}, "<html>busy</html>").bytes
                                  << QStringLiteral("ERROR: Failed to parse translation results.");
        QTest::newRow("no translation in it")
            << service << FakeService::json(R"({"answer":"x"})").bytes
            << QStringLiteral("ERROR: Failed to parse translation results.");
    }

    void failure_isNamed()
    {
        QFETCH(int, route);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        // Both directions fail alike.
        for (const auto &[source, target] : {std::pair{"en", "ko"}, std::pair{"ko", "en"}}) {
            FakeService fake;
            const ClosedPort closed;
            if (reply == "stall")
                fake.enqueue(FakeService::stall());
            else if (reply == "close")
                fake.enqueue(FakeService::closeWithoutAnswer());
            else
                fake.enqueue(FakeService::raw(reply));
            THttpClient client;
            client.setReadTimeoutSeconds(1);
            std::string url =
                TranslationAddress(QStringLiteral("text"), QLatin1String(source), QLatin1String(target));
            // %PORT% is the fake's port unless the refusing-proxy route swaps in the closed one.
            quint16 heldPort = fake.port();
            switch (Route(route)) {
            case Route::Service:
                // The URL still names ServiceHost on port 80, but the connection goes to the fake
                // on loopback.
                client.setConnectTo(ServiceHost, 80, "127.0.0.1", fake.port());
                break;
            case Route::RefusedService:
                client.setConnectTo(ServiceHost, 80, "127.0.0.1", closed.port());
                break;
            case Route::UnknownHost:
                // Swaps the host inside the address, so the name lookup is what fails.
                url.replace(url.find(ServiceHost), std::string(ServiceHost).size(), "no-such-host.invalid");
                break;
            case Route::Proxy:
                // Proxy host and port with the two remaining fields left empty.
                client.proxy() = {"127.0.0.1", fake.port(), {}, {}};
                break;
            case Route::RefusingProxy:
                client.proxy() = {"127.0.0.1", closed.port(), {}, {}};
                heldPort = closed.port();
                break;
            case Route::UnknownProxy:
                client.proxy() = {"no-such-proxy.invalid", 8080, {}, {}};
                break;
            }
            PrepareRequest(client, 0, false);
            // The placeholders are filled on each pass, because the held port differs between the
            // two fakes.
            QString expected = shown;
            expected.replace(QLatin1String("%HOST%"), QLatin1String(ServiceHost))
                .replace(QLatin1String("%PORT%"), QString::number(heldPort));
            QCOMPARE(shownAfter(client, url), expected);
        }
    }

    // Every shipped language says each failure in its own words, with the
    // same placeholders as the built-in text.
    void shippedLanguages_sayEveryFailure()
    {
        // Copies the shipped language files so that the relative Languages paths below have files
        // to read.
        ProgramFolder folder;
        folder.copyShippedLanguageFiles();
        std::vector<TMessageTexts::Entry> ids = RequestFailureTexts();
        // strCancel joins the failure texts, so its translation is checked too and must differ
        // from all of them.
        ids.emplace_back(QStringLiteral("strCancel"), QStringLiteral("Cancel"));
        for (const char *language : {"English", "Korean", "Chinese-Simp", "Chinese-Trad"}) {
            // A fresh TMessageTexts per language keeps one language's texts from carrying into the
            // next.
            TMessageTexts texts("TfrmMain", ids);
            texts.SetLanguageFile(std::string(".\\Languages\\") + language + ".lng");
            QSet<QString> distinct;
            for (const auto &[id, builtIn] : ids) {
                const QString text = texts.text(id);
                QVERIFY2(!text.isEmpty(), qPrintable(id));
                // English may equal the built-in text; every other language must give its own
                // wording for each entry.
                QVERIFY2(language == std::string("English") || text != builtIn,
                         qPrintable(QLatin1String(language) + QLatin1Char(' ') + id +
                                    QLatin1String(" is English")));
                QCOMPARE(placeholders(text), placeholders(builtIn));
                distinct.insert(text);
            }
            // As many distinct texts as ids means no two entries share a wording within a
            // language.
            QCOMPARE(distinct.size(), qsizetype(ids.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TestRequestFailures)
#include "tst_request_failures.moc"
