/*
 * Feeds the main window broken, oversized or odd answers, either from the fake translation service
 * or through a proxy, and checks that each one ends in the expected text in the result pane while
 * the typed text stays, the busy animation is gone and nothing is reported. Each data row gives a
 * route, a reply kind, the raw reply bytes and the expected pane text. For the proxy routes the
 * test points the global proxy settings at the fake proxy or at a closed port; afterwards it
 * switches back to a direct connection and proves that the next translation still works. A
 * separate case pushes a translation of about 5 MB full of escapes and checks that it arrives
 * whole and decoded.
 */
#include "main_window_fixture.h"
#include "params.h"
#include "translation_client.h"

#include <QLabel>

using namespace wendrake;

namespace {

// Wraps body in a chunked 200 response whose chunks hold at most 7 bytes, each led by its length
// in hex: a 16-byte body gives chunks sized "7", "7" and "2", then the zero-length last chunk;
// multi-byte UTF-8 characters can be split across chunks, so the client must join the bytes before
// decoding.
QByteArray chunked(const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (qsizetype at = 0; at < body.size(); at += 7) {
        const QByteArray piece = body.mid(at, 7);
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Opening brackets followed by as many closing ones: nested(2) gives {"sentences":[[]]}; at 100000
// the nesting tests how deep the parser goes, and the row expects the parse-failure text.
QByteArray nested(int depth)
{
    return "{\"sentences\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

} // namespace

// Whatever the network or the service does, the window shows a plain
// message, keeps the user's text, clears the busy image and goes on working.
class TestFaults final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serviceFaults_data()
    {
        QTest::addColumn<QString>("route"); // "service", "refusing proxy", "asking proxy", "unknown proxy"
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        // shown is the exact pane text expected; where it holds %1, the test fills in the proxy
        // port.
        QTest::addColumn<QString>("shown");

        // Under Send the row's bytes are written as given; the close and stall rows pass an empty
        // array instead.
        const int send = int(FakeService::Reply::Kind::Send);
        const QString failed = QLatin1String(ParseFailedText);
        const QString service = QStringLiteral("service");
        // Content-Length promises 500 bytes but only a few arrive before the connection closes, so
        // the truncated body counts as a closed connection, not as a parse failure.
        QTest::newRow("closed in the middle of the body")
            << service << send
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"sentences\":[{\"tr")
            << QStringLiteral("Internet Connection Closed.");
        QTest::newRow("closed without a word")
            << service << int(FakeService::Reply::Kind::CloseWithoutAnswer) << QByteArray()
            << QStringLiteral("Internet Connection Closed.");
        // The fake never answers, so the client's own time-out produces the message.
        QTest::newRow("stalls") << service << int(FakeService::Reply::Kind::Stall) << QByteArray()
                                << QStringLiteral("The service did not answer in time. Try again later.");
        // 50 * 1024 * 1024 = 52 428 800 letters inside one sentence, more than the client will
        // show.
        QTest::newRow("50 MB body") << service << send
                                    << FakeService::json("{\"sentences\":[{\"trans\":\"" +
                                                         QByteArray(50 * 1024 * 1024, 'x') + "\"}]}")
                                           .bytes
                                    << QStringLiteral("The service's answer was too large to show.");
        QTest::newRow("chunked") << service << send << chunked(R"({"sentences":[{"trans":"조각조각"}]})")
                                 << QStringLiteral("조각조각");
        // A gzip-encoded body that the request never asked for; it is not decompressed, so parsing
        // fails.
        QTest::newRow("gzip not asked for")
            << service << send
            << FakeService::status(200, "OK", "Content-Encoding: gzip\r\n",
                                   QByteArray::fromHex("1f8b08000000000000034b4c4a06004e8e5d4d03000000"))
                   .bytes
            << failed;
        // A two-byte lead byte followed by '(' instead of a continuation byte makes the body
        // invalid UTF-8.
        QTest::newRow("invalid UTF-8")
            << service << send << FakeService::json("{\"sentences\":[{\"trans\":\"\xc3\x28\"}]}").bytes
            << failed;
        QTest::newRow("JSON nested 100000 deep")
            << service << send << FakeService::json(nested(100000)).bytes << failed;
        // A non-2xx status is shown with its code and reason phrase; the HTML body is ignored.
        QTest::newRow("error page") << service << send
                                    << FakeService::status(503, "Unavailable", {}, "<html>busy</html>").bytes
                                    << QStringLiteral(
                                           "The service answered with status 503 Unavailable. Try again "
                                           "later.");
        // %1: the proxy's port.
        QTest::newRow("proxy refuses the connection")
            << QStringLiteral("refusing proxy") << send << QByteArray()
            << QStringLiteral(
                   "The proxy 127.0.0.1, port %1, cannot be reached. Check the proxy settings in Options.");
        // A 407 with a Basic challenge must lead to a request for credentials, not to a parse
        // failure.
        QTest::newRow("proxy demands authentication")
            << QStringLiteral("asking proxy") << send
            << FakeService::status(407, "Proxy Authentication Required",
                                   "Proxy-Authenticate: Basic realm=\"p\"\r\n")
                   .bytes
            << QStringLiteral("The proxy 127.0.0.1 needs a user name and password. Enter them in Options.");
        // A name under the .invalid domain never resolves, so the lookup of the proxy fails before
        // any connection is made.
        QTest::newRow("proxy host does not resolve")
            << QStringLiteral("unknown proxy") << send << QByteArray()
            << QStringLiteral(
                   "The proxy no-such-host.invalid, port %1, cannot be reached. Check the proxy settings "
                   "in Options.");
    }

    void serviceFaults()
    {
        QFETCH(QString, route);
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        MainWindowFixture w;
        FakeService proxy;
        // closed supplies a port with nothing listening, for the refusing-proxy row.
        const ClosedPort closed;
        if (route != QLatin1String("service")) {
            // Params is global and outlives the row, which is why NoProxy is set back to true
            // before the second translation; ApplyProxy is called after every change so the client
            // picks it up.
            Params.NoProxy = false;
            Params.Address = route == QLatin1String("unknown proxy") ? "no-such-host.invalid" : "127.0.0.1";
            // The unknown-proxy row still uses the fake proxy's port, but the name lookup fails
            // first.
            Params.Port =
                std::to_string(route == QLatin1String("refusing proxy") ? closed.port() : proxy.port());
            w.main->ApplyProxy();
            // The reply is queued on the proxy fake; in the refusing and unknown rows nothing ever
            // fetches it.
            proxy.enqueue(FakeService::Reply{FakeService::Reply::Kind(kind), reply});
        } else {
            w.service.enqueue(FakeService::Reply{FakeService::Reply::Kind(kind), reply});
        }
        const QString typed = QStringLiteral("My own text,\nnot to be lost.");
        w.translate(typed);

        if (shown.contains(QLatin1String("%1")))
            shown = shown.arg(QString::fromStdString(Params.Port));
        QCOMPARE(w.resultText(), shown);
        QCOMPARE(w.sourceText(), typed);
        // No movie on the label means the busy animation was removed even on failure.
        QVERIFY(!w.child<QLabel>("ImgLoad")->movie());
        QVERIFY(w.reports.isEmpty());

        // And the next translation works.
        Params.NoProxy = true;
        w.main->ApplyProxy();
        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"다음"}]})"));
        w.click("btnTranslate");
        QCOMPARE(w.resultText(), QStringLiteral("다음"));
    }

    // Each piece is 12 + 1 + 10 + 1 = 24 UTF-8 bytes, so pieces = 5 242 880 / 24 = 218 453.
    void hugeTranslation_isShownWhole()
    {
        MainWindowFixture w;
        const QString piece = QStringLiteral("가나다라 \\u0026amp; ");
        const int pieces = 5 * 1024 * 1024 / int(piece.toUtf8().size());
        QByteArray body = "{\"sentences\":[{\"trans\":\"";
        body += piece.toUtf8().replace("\\", "\\\\").repeated(pieces);
        body += "\"}]}";
        w.service.enqueue(FakeService::json(body));
        w.translate(QStringLiteral("long"));
        const QString shown = w.resultText();
        // Each piece is shown as "가나다라 & ", 7 characters, so 218 453 * 7 = 1 529 171 characters
        // are expected, nothing cut off.
        QCOMPARE(shown.size(), qsizetype(pieces) * QStringLiteral("가나다라 & ").size());
        QVERIFY(shown.startsWith(QStringLiteral("가나다라 & 가나다라 & ")));
        QVERIFY(!shown.contains(QStringLiteral("\\u0026")));
    }
};

// QTEST_MAIN makes the full application the main window needs.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
