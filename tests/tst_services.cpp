#include "fake_service.h"
#include "keep_alive_service.h"
#include "maker_info.h"
#include "service_request.h"
#include "test_certificates.h"

#include <QTemporaryDir>
#include <QTest>

using namespace wendrake;

Q_DECLARE_METATYPE(ServiceKind)
Q_DECLARE_METATYPE(ServiceAnswer::Outcome)

namespace {

// The text every wire test sends: quotes, a line break, Hangul and markup.
const QString SourceText = QStringLiteral("Hi \"you\"\n안 & <b>");

const char *hostOf(ServiceKind kind, const std::string &key)
{
    switch (kind) {
    case ServiceKind::DeepL:
        return key.size() > 3 && key.substr(key.size() - 3) == ":fx" ? "api-free.deepl.com" : "api.deepl.com";
    case ServiceKind::Papago:
        return "papago.apigw.ntruss.com";
    case ServiceKind::BuiltIn:
    case ServiceKind::LibreTranslate:
        break;
    }
    return ServiceHost;
}

} // namespace

class TestServices final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<TestAuthority> m_authority;

    // A TLS service with a certificate from the test's authority for `host`,
    // and a client that reaches it under that name.
    std::unique_ptr<KeepAliveService> secureService(const std::string &host, THttpClient &client,
                                                    CertificateValidity validity = {})
    {
        auto service = std::make_unique<KeepAliveService>(toCertificate(m_authority->issue(host, validity)));
        client.setConnectTo(host, 443, "127.0.0.1", service->port());
        return service;
    }

    static KeepAliveService::Certificate toCertificate(const TestAuthority::ServerFiles &files)
    {
        return {files.certificateFile, files.keyFile};
    }

    // One translation of SourceText through `service`.
    TranslationReply translate(THttpClient &client, const ServiceDescription &service,
                               const QString &source = QStringLiteral("en"),
                               const QString &target = QStringLiteral("ko"))
    {
        PrepareServiceRequest(client, service);
        return RequestServiceTranslation(client, service, SourceText, source, target);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_authority = std::make_unique<TestAuthority>(m_folder.path(), "wendrake-test-ca");
    }

    void cleanupTestCase() { m_authority.reset(); }

    void request_onTheWire_data()
    {
        QTest::addColumn<ServiceKind>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("request"); // %HOST% is the host and port the client names

        const QByteArray libreHead = "POST /translate HTTP/1.1\r\n"
                                     "Host: %HOST%\r\n"
                                     "User-Agent: Wendrake/" +
                                     QByteArray(ProgramVersion) +
                                     "\r\n"
                                     "Accept: application/json\r\n"
                                     "Content-Type: application/json\r\n";
        const auto length = [](const QByteArray &body) {
            return QByteArray("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        };
        const QByteArray escaped = "\"Hi \\\"you\\\"\\n안 & <b>\"";
        QByteArray body = R"({"q":)" + escaped + R"(,"source":"en","target":"ko","format":"text"})";
        QTest::newRow("LibreTranslate, English into Korean, no key")
            << ServiceKind::LibreTranslate << "en"
            << "ko" << QByteArray() << QByteArray(libreHead + length(body));
        body = R"({"q":)" + escaped +
               ",\"source\":\"ko\",\"target\":\"en\",\"format\":\"text\",\"api_key\":\"k\\\"1\"}";
        QTest::newRow("LibreTranslate, Korean into English, with a key")
            << ServiceKind::LibreTranslate << "ko"
            << "en" << QByteArray("k\"1") << QByteArray(libreHead + length(body));

        const auto deepLHead = [](const QByteArray &host, const QByteArray &key) -> QByteArray {
            return "POST /v2/translate HTTP/1.1\r\n"
                   "Host: " +
                   host + "\r\nUser-Agent: Wendrake/" + QByteArray(ProgramVersion) +
                   "\r\n"
                   "Accept: application/json\r\n"
                   "Content-Type: application/json\r\n"
                   "Authorization: DeepL-Auth-Key " +
                   key + "\r\n";
        };
        body = R"({"text":[)" + escaped + R"(],"source_lang":"EN","target_lang":"KO"})";
        QTest::newRow("DeepL free, English into Korean")
            << ServiceKind::DeepL << "en"
            << "ko" << QByteArray("abc:fx")
            << QByteArray(deepLHead("api-free.deepl.com", "abc:fx") + length(body));
        body = R"({"text":[)" + escaped + R"(],"source_lang":"KO","target_lang":"EN-US"})";
        QTest::newRow("DeepL pro, Korean into English")
            << ServiceKind::DeepL << "ko"
            << "en" << QByteArray("abc") << QByteArray(deepLHead("api.deepl.com", "abc") + length(body));

        const QByteArray papagoHead = "POST /nmt/v1/translation HTTP/1.1\r\n"
                                      "Host: papago.apigw.ntruss.com\r\n"
                                      "User-Agent: Wendrake/" +
                                      QByteArray(ProgramVersion) +
                                      "\r\n"
                                      "Accept: application/json\r\n"
                                      "Content-Type: application/x-www-form-urlencoded\r\n"
                                      "X-NCP-APIGW-API-KEY-ID: id-1\r\n"
                                      "X-NCP-APIGW-API-KEY: secret-1\r\n";
        const QByteArray form = "Hi%20%22you%22%0A%EC%95%88%20%26%20%3Cb%3E";
        QTest::newRow("Papago, English into Korean")
            << ServiceKind::Papago << "en"
            << "ko" << QByteArray() << QByteArray(papagoHead + length("source=en&target=ko&text=" + form));
        QTest::newRow("Papago, Korean into English")
            << ServiceKind::Papago << "ko"
            << "en" << QByteArray() << QByteArray(papagoHead + length("source=ko&target=en&text=" + form));
    }

    void request_onTheWire()
    {
        QFETCH(ServiceKind, kind);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, request);

        THttpClient client;
        ServiceDescription description;
        description.kind = kind;
        description.key = key.toStdString();
        std::unique_ptr<KeepAliveService> service;
        if (kind == ServiceKind::LibreTranslate) {
            service = std::make_unique<KeepAliveService>();
            description.address = "http://127.0.0.1:" + std::to_string(service->port()) + "/";
            request.replace("%HOST%", QByteArray("127.0.0.1:" + QByteArray::number(service->port())));
        } else {
            if (kind == ServiceKind::Papago) {
                description.clientId = "id-1";
                description.key = "secret-1";
            }
            description.caCertificates = m_authority->certificatePem();
            service = secureService(hostOf(kind, description.key), client);
        }
        translate(client, description, source, target);
        QCOMPARE(service->requestCount(), 1);
        QCOMPARE(service->requests().at(0), request);
    }

    void builtIn_overHttps_isTheSameRequestOnPort443()
    {
        FakeService plain;
        THttpClient plainClient;
        plainClient.setConnectTo(ServiceHost, 80, "127.0.0.1", plain.port());
        translate(plainClient, ServiceDescription());

        THttpClient client;
        ServiceDescription description;
        description.secure = true;
        description.caCertificates = m_authority->certificatePem();
        const auto service = secureService(ServiceHost, client);
        service->setDefaultReply({200, "OK", R"({"sentences":[{"trans":"번역"}]})", "application/json", {}});
        const TranslationReply reply = translate(client, description);
        QVERIFY(reply.request.ok);
        QCOMPARE(reply.answer, QStringLiteral(R"({"sentences":[{"trans":"번역"}]})"));
        QCOMPARE(service->requests().value(0), plain.lastRequest());
        QVERIFY(plain.lastRequest().startsWith("GET /translate_a/t?client=o&text=Hi+%22you%22%0A%EC%95%88"));
        // "Connection: close": a new connection, and handshake, for each request.
        translate(client, description);
        QCOMPARE(service->requestCount(), 2);
        QCOMPARE(service->connections(), 2);
    }

    void secureConnection_refused_sendsNothing_data()
    {
        QTest::addColumn<bool>("knownAuthority");
        QTest::addColumn<std::string>("certificateHost");
        QTest::addColumn<int>("fromDays");
        QTest::addColumn<int>("toDays");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown authority")
            << false << std::string("api.deepl.com") << -1 << 30 << QStringLiteral("certificate");
        QTest::newRow("expired") << true << std::string("api.deepl.com") << -30 << -1
                                 << QStringLiteral("expired");
        QTest::newRow("another host name")
            << true << std::string("elsewhere.example.com") << -1 << 30 << QStringLiteral("api.deepl.com");
    }

    void secureConnection_refused_sendsNothing()
    {
        QFETCH(bool, knownAuthority);
        QFETCH(std::string, certificateHost);
        QFETCH(int, fromDays);
        QFETCH(int, toDays);
        QFETCH(QString, reason);
        THttpClient client;
        KeepAliveService service(toCertificate(m_authority->issue(certificateHost, {fromDays, toDays})));
        client.setConnectTo("api.deepl.com", 443, "127.0.0.1", service.port());
        ServiceDescription description;
        description.kind = ServiceKind::DeepL;
        description.key = "secret-key";
        if (knownAuthority)
            description.caCertificates = m_authority->certificatePem();
        const TranslationReply reply = translate(client, description);
        QCOMPARE(reply.request.failure, HttpFailure::Insecure);
        QVERIFY2(QString::fromStdString(reply.request.failureText).contains(reason, Qt::CaseInsensitive),
                 reply.request.failureText.c_str());
        QVERIFY(reply.request.failureText.find("secret-key") == std::string::npos);
        QCOMPARE(service.requestCount(), 0);
    }

    void tenTranslations_oneHandshake()
    {
        THttpClient client;
        ServiceDescription description;
        description.kind = ServiceKind::DeepL;
        description.key = "abc:fx";
        description.caCertificates = m_authority->certificatePem();
        const auto service = secureService("api-free.deepl.com", client);
        service->setDefaultReply(
            {200, "OK", R"({"translations":[{"text":"안녕"}]})", "application/json", {}});
        for (int i = 0; i < 10; ++i) {
            const TranslationReply reply = translate(client, description);
            QCOMPARE(ReadServiceAnswer(description, reply).text, QStringLiteral("안녕"));
        }
        QCOMPARE(service->requestCount(), 10);
        QCOMPARE(service->connections(), 1);
    }

    void redirect_isNotFollowed_keyStaysWithItsHost()
    {
        THttpClient client;
        KeepAliveService elsewhere;
        ServiceDescription description;
        description.kind = ServiceKind::DeepL;
        description.key = "secret-key";
        description.caCertificates = m_authority->certificatePem();
        const auto service = secureService("api.deepl.com", client);
        service->enqueue({307,
                          "Temporary Redirect",
                          {},
                          "text/plain",
                          "Location: http://127.0.0.1:" + QByteArray::number(elsewhere.port()) + "/\r\n"});
        const TranslationReply reply = translate(client, description);
        QCOMPARE(reply.request.failure, HttpFailure::Status);
        QCOMPARE(reply.request.status, 307L);
        QCOMPARE(elsewhere.requestCount(), 0);
    }

    void statusLine_echoingTheKey_comesBackWithoutIt()
    {
        THttpClient client;
        KeepAliveService service;
        service.setDefaultReply({500, "no such key s3cret", {}, "text/plain", {}});
        ServiceDescription description;
        description.kind = ServiceKind::LibreTranslate;
        description.address = "http://127.0.0.1:" + std::to_string(service.port());
        description.key = "s3cret";
        const TranslationReply reply = translate(client, description);
        QCOMPARE(reply.request.failure, HttpFailure::Status);
        QCOMPARE(reply.request.reason, std::string("no such key …"));
        QVERIFY(reply.request.failureText.find("s3cret") == std::string::npos);
    }

    void refusalWithoutKey_isNoRefusedKey()
    {
        // LibreTranslate's key is optional: a server that wants one says 403.
        ServiceDescription description;
        description.kind = ServiceKind::LibreTranslate;
        TranslationReply reply;
        reply.request.status = 403;
        reply.request.failure = HttpFailure::Status;
        QCOMPARE(ReadServiceAnswer(description, reply).outcome, ServiceAnswer::Outcome::RequestFailed);
    }

    void proxyTunnel_carriesNoKey()
    {
        FakeService proxy;
        THttpClient client;
        ApplyProxySettings(client, {false, "127.0.0.1", std::to_string(proxy.port()), {}, {}});
        ServiceDescription description;
        description.kind = ServiceKind::DeepL;
        description.key = "secret-key";
        translate(client, description);
        QCOMPARE(proxy.requestCount(), 1);
        QVERIFY(proxy.lastRequest().startsWith("CONNECT api.deepl.com:443 HTTP/1.1\r\n"));
        QVERIFY(!proxy.lastRequest().contains("secret-key"));
        QVERIFY(!proxy.lastRequest().contains("Authorization"));
    }

    void answers_data()
    {
        QTest::addColumn<ServiceKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<ServiceAnswer::Outcome>("outcome");
        QTest::addColumn<QString>("text");
        using Outcome = ServiceAnswer::Outcome;
        const auto libre = ServiceKind::LibreTranslate;
        const auto deepL = ServiceKind::DeepL;
        const auto papago = ServiceKind::Papago;
        QTest::newRow("LibreTranslate translation")
            << libre << 200 << R"({"translatedText":"a <b>\n&c"})" << Outcome::Translated << "a <b>\n&c";
        QTest::newRow("LibreTranslate error") << libre << 400 << R"({"error":"Invalid request: missing q"})"
                                              << Outcome::ServiceError << "Invalid request: missing q";
        QTest::newRow("LibreTranslate refused key, its own words")
            << libre << 403 << R"({"error":"Invalid API key"})" << Outcome::ServiceError << "Invalid API key";
        QTest::newRow("LibreTranslate error on success status")
            << libre << 200 << R"({"error":"Slow down"})" << Outcome::ServiceError << "Slow down";
        QTest::newRow("LibreTranslate without the translation")
            << libre << 200 << "{}" << Outcome::Unreadable << "";
        QTest::newRow("LibreTranslate HTML page on 502")
            << libre << 502 << "<html>Bad gateway</html>" << Outcome::RequestFailed << "";
        QTest::newRow("DeepL translation")
            << deepL << 200 << R"({"translations":[{"detected_source_language":"EN","text":"안녕"}]})"
            << Outcome::Translated << "안녕";
        QTest::newRow("DeepL key refused")
            << deepL << 403 << R"({"message":"Forbidden"})" << Outcome::KeyRefused << "";
        QTest::newRow("DeepL quota used up")
            << deepL << 456 << R"({"message":"Quota exceeded"})" << Outcome::QuotaUsedUp << "";
        QTest::newRow("DeepL other error with a message")
            << deepL << 400 << "{\"message\":\"Value for 'target_lang' not supported.\"}"
            << Outcome::ServiceError << "Value for 'target_lang' not supported.";
        QTest::newRow("DeepL empty translations")
            << deepL << 200 << R"({"translations":[]})" << Outcome::Unreadable << "";
        QTest::newRow("Papago translation")
            << papago << 200
            << R"({"message":{"result":{"srcLangType":"en","tarLangType":"ko","translatedText":"안녕"}}})"
            << Outcome::Translated << "안녕";
        QTest::newRow("Papago authentication failed")
            << papago << 401 << R"({"error":{"errorCode":"200","message":"Authentication Failed"}})"
            << Outcome::KeyRefused << "";
        QTest::newRow("Papago quota")
            << papago << 429 << R"({"error":{"errorCode":"400","message":"Quota Exceeded"}})"
            << Outcome::ServiceError << "Quota Exceeded";
        QTest::newRow("Papago error echoing the secret")
            << papago << 400 << R"({"error":{"errorCode":"100","message":"bad header s3cret"}})"
            << Outcome::ServiceError << "bad header …";
        QTest::newRow("a long error is cut")
            << libre << 500 << QStringLiteral(R"({"error":"%1"})").arg(QString(400, QLatin1Char('x')))
            << Outcome::ServiceError << QString(QString(300, QLatin1Char('x')) + QStringLiteral("…"));
    }

    void answers()
    {
        QFETCH(ServiceKind, kind);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(ServiceAnswer::Outcome, outcome);
        QFETCH(QString, text);
        ServiceDescription description;
        description.kind = kind;
        description.key = "s3cret";
        TranslationReply reply;
        reply.request.status = status;
        reply.request.ok = status >= 200 && status <= 299;
        reply.request.failure = reply.request.ok ? HttpFailure::None : HttpFailure::Status;
        reply.answer = body;
        const ServiceAnswer answer = ReadServiceAnswer(description, reply);
        QCOMPARE(answer.outcome, outcome);
        QCOMPARE(answer.text, text);
    }

    void setupGaps_data()
    {
        QTest::addColumn<ServiceKind>("kind");
        QTest::addColumn<QByteArray>("address"); // the built-in service's: its host
        QTest::addColumn<QByteArray>("clientId");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("gap");
        const int none = int(ServiceSetupGap::None);
        QTest::newRow("built-in needs nothing")
            << ServiceKind::BuiltIn << QByteArray() << QByteArray() << QByteArray() << none;
        for (const char *host : {"mt.example.org", "mt-2.example.org:8080", "127.0.0.1:65535", "[::1]:8080"})
            QTest::newRow(host) << ServiceKind::BuiltIn << QByteArray(host) << QByteArray() << QByteArray()
                                << none;
        for (const char *host : {"user:pw@mt.example.org", "mt.example.org/path", "mt.example.org#",
                                 "mt.example.org:", "mt.example.org:0", "mt.example.org:99999", "mt example",
                                 "[::1", "mt.example.org:+80"})
            QTest::newRow(host) << ServiceKind::BuiltIn << QByteArray(host) << QByteArray() << QByteArray()
                                << int(ServiceSetupGap::BadHost);
        QTest::newRow("LibreTranslate without address")
            << ServiceKind::LibreTranslate << QByteArray() << QByteArray() << QByteArray()
            << int(ServiceSetupGap::MissingAddress);
        QTest::newRow("LibreTranslate, key optional")
            << ServiceKind::LibreTranslate << QByteArray("https://lt.example.org/base/") << QByteArray()
            << QByteArray() << none;
        for (const char *bad :
             {"localhost:5000", "ftp://host/", "http://user:pw@host/", "http://host/?a=b", "http:///path"})
            QTest::newRow(bad) << ServiceKind::LibreTranslate << QByteArray(bad) << QByteArray()
                               << QByteArray() << int(ServiceSetupGap::BadAddress);
        QTest::newRow("DeepL without key") << ServiceKind::DeepL << QByteArray() << QByteArray()
                                           << QByteArray() << int(ServiceSetupGap::MissingKey);
        QTest::newRow("Papago without secret") << ServiceKind::Papago << QByteArray() << QByteArray("id")
                                               << QByteArray() << int(ServiceSetupGap::MissingKey);
        QTest::newRow("Papago without id") << ServiceKind::Papago << QByteArray() << QByteArray()
                                           << QByteArray("secret") << int(ServiceSetupGap::MissingKey);
    }

    void setupGaps()
    {
        QFETCH(ServiceKind, kind);
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, clientId);
        QFETCH(QByteArray, key);
        QFETCH(int, gap);
        ServiceDescription description;
        description.kind = kind;
        (kind == ServiceKind::BuiltIn ? description.host : description.address) = address.toStdString();
        description.clientId = clientId.toStdString();
        description.key = key.toStdString();
        QCOMPARE(int(SetupGapOf(description)), gap);
    }
};

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
