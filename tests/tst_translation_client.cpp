/*
 * Runs the translation client against FakeService, a local server that records each raw request
 * and plays back queued replies. The tests check what goes out on the wire and what each kind of
 * reply becomes after ParseTranslation. Most tests build a THttpClient and point it at the fake,
 * either directly through setConnectTo or as a proxy through ApplyProxySettings. They call
 * PrepareRequest before each request, then RequestTranslation or get. Covered are the exact
 * request head, cookies, keep-alive, failing replies and timeouts, proxy authentication,
 * cancellation and which proxy settings are accepted.
 */
#include "error.h"
#include "fake_service.h"
#include "maker_info.h"
#include "translation_client.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

using namespace wendrake;

namespace {

// Holds the request line and header lines of one recorded request; parse sorts the headers so
// tests can look them up regardless of order.
struct Request
{
    QByteArray line;
    QList<QByteArray> headers; // sorted
};

// Splits on LF, strips a trailing CR from each line and takes the first line as the request line.
// The lines after it, up to the first empty line, become headers, and any body after that is
// ignored. Empty input gives an empty request line and no headers.
Request parse(const QByteArray &raw)
{
    QList<QByteArray> lines = raw.split('\n');
    for (QByteArray &line : lines)
        line = line.endsWith('\r') ? line.chopped(1) : line;
    Request request;
    request.line = lines.value(0);
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        request.headers.append(lines[i]);
    std::sort(request.headers.begin(), request.headers.end());
    return request;
}

// The error text of one translation of "x" through `client`.
std::string translationError(THttpClient &client)
{
    // Uses the same PrepareRequest arguments as the other plain requests; true as the last
    // argument would select keep-alive, as request_keepAliveProfile shows.
    PrepareRequest(client, 0, false);
    QString resultText;
    std::string errorText;
    ParseTranslation(
        RequestTranslation(client, QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko")).text(),
        resultText, errorText);
    return errorText;
}

} // namespace

class TestTranslationClient final : public QObject
{
    Q_OBJECT

private:
    // Keeps the request addressed to ServiceHost on port 80, so the Host header and request line
    // match those for the service, but opens the connection to the fake on the loopback address.
    void connectDirectly(THttpClient &client, const FakeService &service)
    {
        client.setConnectTo(ServiceHost, 80, "127.0.0.1", service.port());
    }

    // Sets up the proxy through the same ApplyProxySettings path used for real settings; the port
    // is passed as text, which ApplyProxySettings must parse.
    void useProxy(THttpClient &client, quint16 port, const std::string &host = "127.0.0.1")
    {
        ProxyDescription params;
        params.direct = false;
        params.address = host;
        params.port = std::to_string(port);
        ApplyProxySettings(client, params);
    }

private Q_SLOTS:
    void userAgent_isExact()
    {
        // Pins the user agent's length and ending, so any change to the string fails here as well
        // as in the full request head below.
        QCOMPARE(std::string_view(UserAgent).size(), std::size_t(115));
        QVERIFY(std::string_view(UserAgent).substr(105) == "Safari/534");
        // The Referer header uses MakerHomePage as it stands, and this test requires it to end
        // with a slash.
        QVERIFY(std::string_view(MakerHomePage).back() == '/');
    }

    void request_onTheWire_data()
    {
        QTest::addColumn<bool>("viaProxy");
        QTest::addColumn<QString>("sourceCode");
        QTest::addColumn<QString>("targetCode");
        QTest::addColumn<QByteArray>("head");
        // Written out in full: %HOST% and %HOME% are the configured service
        // host and home page, everything else is fixed.
        const QByteArray headers = "Host: %HOST%\r\n"
                                   "Connection: close\r\n"
                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                   "Cache-control: no-cache\r\n"
                                   "Pragma: no-cache\r\n"
                                   "Accept: */*\r\n"
                                   "Accept-Language: en\r\n"
                                   "Referer: %HOME%\r\n"
                                   "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US) "
                                   "AppleWebKit/534.13 (KHTML, like Gecko) "
                                   "Chrome/9.0.597.67 Safari/534\r\n"
                                   "\r\n";
        // The text holds a comma, a kept exclamation mark, a line feed and a Hangul syllable, so
        // one query value exercises encoding, kept punctuation and multi-byte UTF-8.
        QTest::newRow("direct, English into Korean")
            << false << QStringLiteral("en") << QStringLiteral("ko")
            << "GET /translate_a/t?client=o&text=Hello%2C+world!%0A%EC%95%88&sl=en&tl=ko HTTP/1.1\r\n" +
                   headers;
        QTest::newRow("direct, Korean into English")
            << false << QStringLiteral("ko") << QStringLiteral("en")
            << "GET /translate_a/t?client=o&text=Hello%2C+world!%0A%EC%95%88&sl=ko&tl=en HTTP/1.1\r\n" +
                   headers;
        // Through a proxy, the request line carries the absolute URL with scheme and host, while
        // the headers stay the same.
        QTest::newRow("proxy, English into Korean")
            << true << QStringLiteral("en") << QStringLiteral("ko")
            << "GET http://%HOST%/translate_a/t?client=o&text=Hello%2C+world!%0A%EC%95%88&sl=en&tl=ko "
               "HTTP/1.1\r\n" +
                   headers;
        QTest::newRow("proxy, Korean into English")
            << true << QStringLiteral("ko") << QStringLiteral("en")
            << "GET http://%HOST%/translate_a/t?client=o&text=Hello%2C+world!%0A%EC%95%88&sl=ko&tl=en "
               "HTTP/1.1\r\n" +
                   headers;
    }

    void request_onTheWire()
    {
        QFETCH(bool, viaProxy);
        QFETCH(QString, sourceCode);
        QFETCH(QString, targetCode);
        QFETCH(QByteArray, head);
        // Fills in the placeholders before comparing, so the expected head follows the configured
        // host and home page.
        head.replace("%HOST%", ServiceHost).replace("%HOME%", MakerHomePage);
        FakeService service;
        THttpClient client;
        if (viaProxy)
            useProxy(client, service.port());
        else
            connectDirectly(client, service);
        PrepareRequest(client, 0, false);
        RequestTranslation(client, QStringLiteral("Hello, world!\n안"), sourceCode, targetCode);
        QCOMPARE(service.requestCount(), 1);
        // The recorded request is compared byte for byte, so any added, dropped, reordered or
        // re-cased header fails the test.
        QCOMPARE(service.lastRequest(), head);
    }

    void request_cookieComesBack()
    {
        FakeService service;
        THttpClient client;
        connectDirectly(client, service);
        // The cookie set by the first reply must be sent back with the second request.
        service.enqueue(
            FakeService::json(R"({"sentences":[{"trans":"a"}]})", "Set-Cookie: session=abc123; Path=/\r\n"));
        for (int i = 0; i < 2; ++i) {
            PrepareRequest(client, 0, false);
            RequestTranslation(client, QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko"));
        }
        // The second request is the first with the cookie added, nothing else.
        const QByteArray cookie = "Cookie: session=abc123\r\n";
        QByteArray second = service.requests().at(1);
        QVERIFY(second.contains(QByteArray("\r\n" + cookie)));
        QVERIFY(!service.requests().at(0).contains("Cookie"));
        // Removing the cookie line must leave exactly the first request, so the cookie is one
        // extra header and nothing else changes.
        QCOMPARE(second.replace(cookie, ""), service.requests().at(0));
    }

    void request_keepAliveProfile()
    {
        FakeService service;
        THttpClient client;
        connectDirectly(client, service);
        // true as the last argument makes the request carry Connection: keep-alive and Keep-Alive:
        // 300.
        PrepareRequest(client, 0, true);
        RequestTranslation(client, QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko"));
        const Request request = parse(service.lastRequest());
        QVERIFY(request.headers.contains("Connection: keep-alive"));
        QVERIFY(request.headers.contains("Keep-Alive: 300"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("target"); // "service", "closed port" or "unknown host"
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QByteArray>("error");

        const int send = int(FakeService::Reply::Kind::Send);
        const QByteArray failed = ParseFailedText;
        const QByteArray json = R"({"sentences":[{"trans":"번역"}]})";
        const QString service = QStringLiteral("service");
        QTest::newRow("success") << service << send << FakeService::json(json).bytes << QStringLiteral("번역")
                                 << QByteArray();
        // Any 2xx status is accepted, not only 200.
        QTest::newRow("other status in the 2xx range")
            << service << send << FakeService::status(203, "Other", {}, json).bytes << QStringLiteral("번역")
            << QByteArray();
        // The JSON is split over two chunks, the second's size written in hex, so chunked bodies
        // must be put back together.
        QTest::newRow("chunked body")
            << service << send
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"sen\r\n") +
                   QByteArray::number(json.size() - 5, 16) + "\r\n" + json.mid(5) + "\r\n0\r\n\r\n"
            << QStringLiteral("번역") << QByteArray();
        // Without a length, the body is everything received until the server closes.
        QTest::newRow("body ends with the connection")
            << service << send << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + json
            << QStringLiteral("번역") << QByteArray();
        // The body is read as UTF-8 whatever charset the Content-Type names.
        QTest::newRow("charset declared otherwise is still UTF-8")
            << service << send
            << FakeService::status(200, "OK", "Content-Type: text/html; charset=ISO-8859-1\r\n", json).bytes
            << QStringLiteral("번역") << QByteArray();
        // In this table only a close with nothing received, or a body cut short of its
        // Content-Length, gives ConnectionLostText; every other failure gives ParseFailedText.
        QTest::newRow("closed without an answer")
            << service << int(FakeService::Reply::Kind::CloseWithoutAnswer) << QByteArray() << QString()
            << QByteArray(ConnectionLostText);
        QTest::newRow("closed in the middle of the body")
            << service << send << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"sentences\":[")
            << QString() << QByteArray(ConnectionLostText);
        // The redirect points at port 1 on loopback; it is not followed, so the answer fails and
        // the fake sees a single request.
        QTest::newRow("redirect")
            << service << send
            << FakeService::status(302, "Found", "Location: http://127.0.0.1:1/\r\n", json).bytes << QString()
            << failed;
        QTest::newRow("error status")
            << service << send << FakeService::status(500, "Oops", {}, json).bytes << QString() << failed;
        QTest::newRow("server demands authentication")
            << service << send
            << FakeService::status(401, "Unauthorized", "WWW-Authenticate: Basic realm=\"x\"\r\n").bytes
            << QString() << failed;
        // With the one-second read timeout set in answers, a stalled server fails instead of
        // blocking the test.
        QTest::newRow("stalled server")
            << service << int(FakeService::Reply::Kind::Stall) << QByteArray() << QString() << failed;
        QTest::newRow("garbage") << service << send << QByteArray("\x01\x02garbage\xff\r\n\r\n") << QString()
                                 << failed;
        QTest::newRow("empty body") << service << send << FakeService::json({}).bytes << QString() << failed;
        // A body that is not valid UTF-8, including one that ends inside a multi-byte character,
        // makes the whole answer fail.
        QTest::newRow("body not UTF-8")
            << service << send << FakeService::json("{\"sentences\":[{\"trans\":\"caf\xe9\"}]}").bytes
            << QString() << failed;
        QTest::newRow("body ends inside a character")
            << service << send << FakeService::json("{\"sentences\":[{\"trans\":\"x\"}]} \xed\x95").bytes
            << QString() << failed;
        // The request head asks for no compressed encoding, and this gzip body is expected to end
        // in ParseFailedText.
        QTest::newRow("gzip body not asked for")
            << service << send
            << FakeService::status(
                   200, "OK", "Content-Encoding: gzip\r\n",
                   QByteArray::fromHex(
                       "1f8b0800000000000003ab562a4ecd2b49cd4b4e2d56b28a8ead05001d41b6a911000000"))
                   .bytes
            << QString() << failed;
        // The closed port and the unknown host are reached as a proxy, since in these tests direct
        // connections always go to the fake through setConnectTo.
        QTest::newRow("connection refused")
            << QStringLiteral("closed port") << send << QByteArray() << QString() << failed;
        // The .invalid top-level domain is reserved and never resolves.
        QTest::newRow("host that does not resolve")
            << QStringLiteral("unknown host") << send << QByteArray() << QString() << failed;
    }

    void answers()
    {
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        QFETCH(QByteArray, error);
        FakeService service;
        const ClosedPort closed;
        service.enqueue(FakeService::Reply{FakeService::Reply::Kind(kind), reply});
        THttpClient client;
        // Bounds the stalled-server row to about one second.
        client.setReadTimeoutSeconds(1);
        if (target == QLatin1String("service"))
            connectDirectly(client, service);
        else if (target == QLatin1String("closed port"))
            useProxy(client, closed.port());
        else
            useProxy(client, 8080, "no-such-host.invalid");
        PrepareRequest(client, 0, false);
        const QString answer =
            RequestTranslation(client, QStringLiteral("text"), QStringLiteral("en"), QStringLiteral("ko"))
                .text();
        // Only rows that expect ParseFailedText may give a blank answer; a success or a lost
        // connection must come back as text.
        QVERIFY(!answer.trimmed().isEmpty() || error == ParseFailedText);
        QString resultText;
        std::string errorText;
        ParseTranslation(answer, resultText, errorText);
        QCOMPARE(QByteArray::fromStdString(errorText), error);
        QCOMPARE(resultText, result);
        // A redirect is never followed.
        QVERIFY(service.requestCount() <= 1);
    }

    void answer_overTheLimitFails()
    {
        FakeService service;
        // The trans value alone is AnswerLimit bytes, so the whole body is over the limit.
        const QByteArray big =
            "{\"sentences\":[{\"trans\":\"" + QByteArray(THttpClient::AnswerLimit, 'a') + "\"}]}";
        service.enqueue(FakeService::json(big));
        THttpClient client;
        connectDirectly(client, service);
        // An answer over the limit ends in ParseFailedText.
        QCOMPARE(translationError(client), std::string(ParseFailedText));
    }

    // A body that promises a gigabyte and trickles in is never stalled; it
    // fails once it has come too slowly on average, and the part that came is
    // not taken for the answer.
    void answer_tricklingFails()
    {
        FakeService service;
        service.enqueue(FakeService::trickle("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n"
                                             "{\"sentences\":[{\"trans\":\"x\"}]}",
                                             50));
        THttpClient client;
        connectDirectly(client, service);
        // Sets the limit whose 1000 bytes per second appears in the failure text checked below.
        client.setSlowAnswerLimit(1, 1000);
        QElapsedTimer timer;
        timer.start();
        PrepareRequest(client, 0, false);
        // Calls get directly, so the failure text can be checked before any parsing.
        const HttpResponse response =
            client.get(TranslationAddress(QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko")));
        QVERIFY(!response.ok);
        QCOMPARE(QByteArray::fromStdString(response.failureText),
                 QByteArray("The answer came slower than 1000 bytes per second."));
        // The twenty-second bound only checks that the trickle was cut off long before its
        // promised length could arrive.
        QVERIFY2(timer.elapsed() < 20000, "the trickle was not cut off");

        // A second trickle through the full translation path must end in ParseFailedText, even
        // though the bytes that arrived form complete JSON.
        service.enqueue(FakeService::trickle("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n"
                                             "{\"sentences\":[{\"trans\":\"x\"}]}",
                                             50));
        QCOMPARE(translationError(client), std::string(ParseFailedText));
    }

    void proxy_demandingAuthentication_data()
    {
        QTest::addColumn<QByteArray>("userName");
        QTest::addColumn<bool>("answered");
        QTest::newRow("user name set: the challenge is answered") << QByteArray("me") << true;
        QTest::newRow("no user name: the request fails") << QByteArray() << false;
    }

    void proxy_demandingAuthentication()
    {
        QFETCH(QByteArray, userName);
        QFETCH(bool, answered);
        FakeService proxy;
        // The fake plays the proxy: first it sends a 407 challenge, then a success for any retry.
        proxy.enqueue(FakeService::status(407, "Proxy Authentication Required",
                                          "Proxy-Authenticate: Basic realm=\"proxy\"\r\n"));
        proxy.enqueue(FakeService::json(R"({"sentences":[{"trans":"ok"}]})"));
        THttpClient client;
        ProxyDescription params;
        params.direct = false;
        params.address = "127.0.0.1";
        params.port = std::to_string(proxy.port());
        params.userName = userName.toStdString();
        params.password = "secret";
        ApplyProxySettings(client, params);
        PrepareRequest(client, 0, false);
        const HttpResponse response =
            client.get(TranslationAddress(QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko")));
        // Credentials are never sent unasked.
        QVERIFY(!proxy.requests().at(0).contains("Authorization"));
        if (answered) {
            QVERIFY(response.ok);
            QCOMPARE(proxy.requestCount(), 2);
            // The retry carries Basic credentials built from the configured user name and
            // password.
            QVERIFY(proxy.requests().at(1).contains("\r\nProxy-Authorization: Basic bWU6c2VjcmV0\r\n"));
        } else {
            // Without a user name the 407 is not retried, and the response keeps the proxy's
            // status and reason.
            QVERIFY(response.failure == HttpFailure::ProxyAuthentication);
            QCOMPARE(response.status, 407L);
            QCOMPARE(response.reason, std::string("Proxy Authentication Required"));
            QCOMPARE(proxy.requestCount(), 1);
        }
    }

    void cancel_beforeTheRequestBegins_holds()
    {
        FakeService service;
        THttpClient client;
        connectDirectly(client, service);
        PrepareRequest(client, 0, false);
        // Pressed while the request is handed to the worker: not lost.
        client.cancel();
        const std::string url =
            TranslationAddress(QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko"));
        // A cancel made after PrepareRequest but before get must still stop that get.
        QVERIFY(client.get(url).failure == HttpFailure::Cancelled);
        // The next request starts afresh.
        PrepareRequest(client, 0, false);
        QVERIFY(client.get(url).ok);
    }

    // A direct setting clears the host, port and credentials of an earlier proxy, so the request
    // goes straight to the fake and not to the closed proxy port.
    void applyProxy_noProxyConnectsDirectly()
    {
        FakeService service;
        THttpClient client;
        connectDirectly(client, service);
        const ClosedPort closed;
        useProxy(client, closed.port());
        client.proxy().userName = "me";
        client.proxy().password = "secret";
        ProxyDescription direct;
        direct.direct = true;
        direct.address = "127.0.0.1";
        direct.port = "1";
        ApplyProxySettings(client, direct);
        QCOMPARE(client.proxy().host, std::string());
        QCOMPARE(client.proxy().port, 0);
        QCOMPARE(client.proxy().userName, std::string());
        QCOMPARE(client.proxy().password, std::string());
        PrepareRequest(client, 0, false);
        RequestTranslation(client, QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko"));
        QVERIFY(parse(service.lastRequest()).line.startsWith("GET /translate_a/t?"));
    }

    // With direct false but no address, no proxy is set, so the request still reaches the fake
    // directly.
    void applyProxy_emptyAddressConnectsDirectly()
    {
        FakeService service;
        THttpClient client;
        connectDirectly(client, service);
        ProxyDescription params;
        params.direct = false;
        params.port = "8080";
        ApplyProxySettings(client, params);
        PrepareRequest(client, 0, false);
        RequestTranslation(client, QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko"));
        QCOMPARE(service.requestCount(), 1);
        QVERIFY(parse(service.lastRequest()).line.startsWith("GET /translate_a/t?"));
    }

    void proxy_onlyAHostAndAPortAreTaken_data()
    {
        QTest::addColumn<QString>("address");    // %1: the proxy's port
        QTest::addColumn<int>("port");           // -1: the proxy's port
        QTest::addColumn<QByteArray>("failure"); // empty: answered; "connect": sent, but nobody answers
        // Rows with a failure text expect the request to fail before anything is sent, with an
        // answer ending in that text.
        QTest::newRow("port out of range")
            << QStringLiteral("127.0.0.1") << 80800 << QByteArray("Proxy port 80800 is out of range.");
        // libcurl would pick a port of its own.
        QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << 0
                                << QByteArray("Proxy port 0 is out of range.");
        QTest::newRow("credentials") << QStringLiteral("me:pw@127.0.0.1") << -1
                                     << QByteArray("Proxy address me:pw@127.0.0.1 is not a host name.");
        QTest::newRow("scheme") << QStringLiteral("socks5://127.0.0.1") << -1
                                << QByteArray("Proxy address socks5://127.0.0.1 is not a host name.");
        // A port inside the address is refused; the message begins with the address, which holds
        // the fake's port, so only its ending is fixed.
        QTest::newRow("port in the address")
            << QStringLiteral("127.0.0.1:%1") << 1 << QByteArray(" is not a host name.");
        QTest::newRow("host name") << QStringLiteral("127.0.0.1") << -1 << QByteArray();
        // Taken; nothing listens there, so the request fails on connecting.
        QTest::newRow("IPv6 address") << QStringLiteral("::1") << 1 << QByteArray("connect");
        QTest::newRow("IPv6 address in brackets") << QStringLiteral("[::1]") << 1 << QByteArray("connect");
    }

    void proxy_onlyAHostAndAPortAreTaken()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QByteArray, failure);
        FakeService proxy;
        THttpClient client;
        client.setReadTimeoutSeconds(1);
        // Host and port are set directly on the client, not through ApplyProxySettings, so the
        // checks exercised here are those made when the request is sent.
        client.proxy().host = address.arg(proxy.port()).toStdString();
        // A port of -1 in the table stands for the fake's own port.
        client.proxy().port = port < 0 ? proxy.port() : port;
        PrepareRequest(client, 0, false);
        const QString answer =
            RequestTranslation(client, QStringLiteral("text"), QStringLiteral("en"), QStringLiteral("ko"))
                .text();
        if (failure.isEmpty()) {
            QCOMPARE(proxy.requestCount(), 1);
            return;
        }
        if (failure == "connect") {
            QVERIFY2(!answer.contains(QStringLiteral("not a host name")), qPrintable(answer));
            QVERIFY2(answer.contains(QStringLiteral("connect"), Qt::CaseInsensitive), qPrintable(answer));
            return;
        }
        // Refused settings fail before any connection, so the fake receives nothing.
        QVERIFY2(answer.endsWith(QString::fromUtf8(failure)), qPrintable(answer));
        QCOMPARE(proxy.requestCount(), 0);
    }

    void applyProxy_badPortKeepsOldPort()
    {
        FakeService oldProxy;
        THttpClient client;
        useProxy(client, oldProxy.port(), "localhost");
        client.proxy().userName = "old";
        ProxyDescription params;
        params.direct = false;
        params.address = "127.0.0.1";
        params.port = "abc";
        params.userName = "new";
        // A non-numeric port throws Error, yet the host has already been updated while the port
        // and user name keep their old values.
        try {
            ApplyProxySettings(client, params);
            QFAIL("a port of abc should fail");
        } catch (const Error &failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("The proxy port set in Options, 'abc', is not a number"));
        }
        QCOMPARE(client.proxy().host, std::string("127.0.0.1"));
        QCOMPARE(client.proxy().port, int(oldProxy.port()));
        QCOMPARE(client.proxy().userName, std::string("old"));
        // Later requests go to the new host at the old port.
        PrepareRequest(client, 0, false);
        RequestTranslation(client, QStringLiteral("x"), QStringLiteral("en"), QStringLiteral("ko"));
        QCOMPARE(oldProxy.requestCount(), 1);
        // The request still goes through a proxy, reaching the old proxy's port under the new host
        // name.
        QVERIFY(parse(oldProxy.lastRequest()).line.startsWith("GET http://"));
    }
};

QTEST_GUILESS_MAIN(TestTranslationClient)
#include "tst_translation_client.moc"
