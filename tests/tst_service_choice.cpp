#include "frm_Options.h"
#include "ini_access.h"
#include "keep_alive_service.h"
#include "main_window_fixture.h"
#include "service_choice.h"
#include "test_certificates.h"
#include "when_modal.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace wendrake;

class TestServiceChoice final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<TestAuthority> m_authority;

    static void chooseInOptions(MainWindowFixture &w, int service,
                                const std::vector<std::pair<const char *, QString>> &fields)
    {
        whenModal<TfrmOptions>([service, fields](TfrmOptions *options) {
            options->findChild<QComboBox *>(QStringLiteral("cmbService"))->setCurrentIndex(service);
            for (const auto &[name, text] : fields)
                options->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
            QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miOptions"))->trigger();
        QVERIFY(!QApplication::activeModalWidget());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_authority = std::make_unique<TestAuthority>(m_folder.path(), "wendrake-window-ca");
    }

    void cleanupTestCase() { m_authority.reset(); }

    void optionsChoice_takesEffectOnTheNextTranslate()
    {
        KeepAliveService libreTranslate;
        libreTranslate.setDefaultReply(
            {200, "OK", R"({"translatedText":"<b>번역</b> & co\nline 2"})", "application/json", {}});
        MainWindowFixture w;
        w.translate(QStringLiteral("first"));
        QCOMPARE(w.service.requestCount(), 1);

        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(libreTranslate.port());
        chooseInOptions(w, 1, {{"edtLibreAddress", address}, {"edtLibreKey", QStringLiteral("lt-key")}});
        w.translate(QStringLiteral("second"));
        QCOMPARE(w.service.requestCount(), 1);
        QCOMPARE(libreTranslate.requestCount(), 1);
        QVERIFY(libreTranslate.requests().at(0).startsWith("POST /translate HTTP/1.1\r\n"));
        QVERIFY(libreTranslate.requests().at(0).endsWith(R"("api_key":"lt-key"})"));
        // Plain text: the markup characters show as they are, the line break stays.
        QCOMPARE(w.resultText(), QStringLiteral("<b>번역</b> & co\nline 2"));

        chooseInOptions(w, 0, {});
        w.translate(QStringLiteral("third"));
        QCOMPARE(w.service.requestCount(), 2);
        QCOMPARE(libreTranslate.requestCount(), 1);
    }

    void keys_areInTheFile_andTheFileStaysPrivate()
    {
        // A file others may read, as one made by hand would be.
        MainWindowFixture w(MainWindowFixture::Options{
            "[General]\nDirection=0\n", ProgramFolder::ResourceLibrary::Present, true,
            [](const ProgramFolder &folder) {
                QFile::setPermissions(folder.settingsPath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                 QFile::ReadGroup | QFile::ReadOther);
            }});
        chooseInOptions(w, 3,
                        {{"edtPapagoId", QStringLiteral("my-id")},
                         {"edtPapagoSecret", QStringLiteral("my-secret")},
                         {"edtDeepLKey", QStringLiteral("deep-key:fx")}});
        QCOMPARE(IniReadString(SettingsFileName, "Service", "Name"), std::string("Papago"));
        QCOMPARE(IniReadString(SettingsFileName, "Service", "PapagoClientId"), std::string("my-id"));
        QCOMPARE(IniReadString(SettingsFileName, "Service", "PapagoClientSecret"), std::string("my-secret"));
        QCOMPARE(IniReadString(SettingsFileName, "Service", "DeepLKey"), std::string("deep-key:fx"));
        const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(QString::fromStdString(SettingsFileName)) & everyone,
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(Params.Service, std::string("Papago"));
    }

    void describeService_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("key"); // of the service chosen, blanks around it dropped
        QTest::newRow("no name") << QByteArray() << int(ServiceKind::BuiltIn) << QByteArray();
        QTest::newRow("unknown name") << QByteArray("Babel") << int(ServiceKind::BuiltIn) << QByteArray();
        QTest::newRow("LibreTranslate")
            << QByteArray("LibreTranslate") << int(ServiceKind::LibreTranslate) << QByteArray("lk");
        QTest::newRow("deepl, any case")
            << QByteArray(" deepl ") << int(ServiceKind::DeepL) << QByteArray("dk:fx");
        QTest::newRow("Papago") << QByteArray("PAPAGO") << int(ServiceKind::Papago) << QByteArray("ps");
    }

    void describeService()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        QFETCH(QByteArray, key);
        TParams params;
        params.Service = name.toStdString();
        params.BuiltInHost = " mt.example.org ";
        params.Secure = true;
        params.LibreTranslateAddress = "http://localhost:5000";
        params.LibreTranslateKey = " lk ";
        params.DeepLKey = " dk:fx ";
        params.PapagoClientId = "pi";
        params.PapagoClientSecret = "ps";
        params.CaFile = "/ca.pem";
        params.NoProxy = false;
        params.Address = "proxy.local";
        params.Port = "8080";
        const ServiceDescription service = DescribeService(params);
        QCOMPARE(int(service.kind), kind);
        QCOMPARE(service.key, key.toStdString());
        // Only the chosen service's settings go along.
        QCOMPARE(service.host, std::string(kind == int(ServiceKind::BuiltIn) ? "mt.example.org" : ""));
        QCOMPARE(service.secure, kind == int(ServiceKind::BuiltIn));
        QCOMPARE(service.clientId, std::string(kind == int(ServiceKind::Papago) ? "pi" : ""));
        QCOMPARE(service.caFile, std::string("/ca.pem"));
        QVERIFY(service.caCertificates.isEmpty());
        QCOMPARE(service.proxy.direct, false);
        QCOMPARE(service.proxy.address, std::string("proxy.local"));
        QCOMPARE(service.proxy.port, std::string("8080"));
    }

    void options_showTheServiceInUse_data() { describeService_data(); }

    void options_showTheServiceInUse()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        MainWindowFixture w("[Service]\nName=" + name + "\n");
        int listed = -1;
        whenModal<TfrmOptions>([&listed](TfrmOptions *options) {
            listed = options->findChild<QComboBox *>(QStringLiteral("cmbService"))->currentIndex();
            QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miOptions"))->trigger();
        QCOMPARE(listed, kind);
        // OK without a change keeps the service the window translates with.
        QCOMPARE(int(ServiceKindOf(Params.Service)), kind);
    }

    void secrets_showAsStars()
    {
        TfrmOptions options(nullptr, [] {});
        for (const char *name : {"edtLibreKey", "edtDeepLKey", "edtPapagoSecret"})
            QCOMPARE(options.findChild<QLineEdit *>(QLatin1String(name))->echoMode(), QLineEdit::Password);
    }

    void messages_data()
    {
        // %PORT%: the fake's port; %CA%: the test authority; %FIFO%, %FOLDER%,
        // %TEXT% and %MISSING%: a pipe, a folder, a text file and no file.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("tlsHost"); // empty: the fake serves plain HTTP
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("shown");

        QTest::newRow("DeepL without key")
            << QByteArray("[Service]\nName=DeepL\n") << QByteArray() << 200 << QByteArray() << 0
            << QStringLiteral("DeepL needs your key to translate. Enter it in Options, on the Service page.");
        QTest::newRow("Papago without secret")
            << QByteArray("[Service]\nName=Papago\nPapagoClientId=id\n") << QByteArray() << 200
            << QByteArray() << 0
            << QStringLiteral(
                   "Papago needs your key to translate. Enter it in Options, on the Service page.");
        QTest::newRow("LibreTranslate without address")
            << QByteArray("[Service]\nName=LibreTranslate\n") << QByteArray() << 200 << QByteArray() << 0
            << QStringLiteral(
                   "LibreTranslate needs the address of a server. Enter it in Options, on the Service page.");
        QTest::newRow("LibreTranslate address without scheme")
            << QByteArray("[Service]\nName=LibreTranslate\nLibreTranslateAddress=localhost:5000\n")
            << QByteArray() << 200 << QByteArray() << 0
            << QStringLiteral("The LibreTranslate address \"localhost:5000\" cannot be used: it must be the "
                              "http:// or https:// address of a server, without a user name, password, query "
                              "or fragment. Correct it in Options, on the Service page.");
        QTest::newRow("LibreTranslate address with a password, not shown")
            << QByteArray(
                   "[Service]\nName=LibreTranslate\nLibreTranslateAddress=http://me:hunter2@lt.example/"
                   "base\n")
            << QByteArray() << 200 << QByteArray() << 0
            << QStringLiteral("The LibreTranslate address \"http://lt.example/base\" cannot be used");
        QTest::newRow("built-in host with a password, not shown")
            << QByteArray("[Service]\nHost=me:hunter2@mt.example.org\n") << QByteArray() << 200
            << QByteArray() << 0
            << QStringLiteral("The built-in service's host \"mt.example.org\" cannot be used");
        QTest::newRow("LibreTranslate asks for a key not set")
            << QByteArray("[Service]\nName=LibreTranslate\nLibreTranslateAddress=http://127.0.0.1:%PORT%\n")
            << QByteArray() << 403 << QByteArray() << 1
            << QStringLiteral("The service answered with status 403 Status.");
        // Not read, the request is not made: a pipe would hold it for good.
        const QByteArray unreadable = "The certificate authority file \"%1\" cannot be used: it must be a "
                                      "readable file of PEM certificates. Correct it in Options, on the "
                                      "Service page.";
        for (const char *file : {"%FIFO%", "%FOLDER%", "%TEXT%", "%MISSING%"})
            QTest::newRow(file) << QByteArray("[Service]\nName=DeepL\nDeepLKey=k\nCaFile=") + file + "\n"
                                << QByteArray("api.deepl.com") << 200 << QByteArray() << 0
                                << QString::fromUtf8(QByteArray(unreadable).replace("%1", file));
        const QByteArray libre =
            "[Service]\nName=LibreTranslate\nLibreTranslateAddress=http://127.0.0.1:%PORT%\n";
        QTest::newRow("LibreTranslate error")
            << libre << QByteArray() << 400 << QByteArray(R"({"error":"Invalid <source> language"})") << 1
            << QStringLiteral("LibreTranslate refused the translation: Invalid <source> "
                              "language");
        QTest::newRow("LibreTranslate unreadable answer")
            << libre << QByteArray() << 200 << QByteArray("<html>") << 1
            << QStringLiteral("ERROR: Failed to parse translation results.");
        const QByteArray deepL = "[Service]\nName=DeepL\nDeepLKey=k\nCaFile=%CA%\n";
        QTest::newRow("DeepL key refused")
            << deepL << QByteArray("api.deepl.com") << 403 << QByteArray() << 1
            << QStringLiteral("DeepL did not accept your key. Check it in Options, on the Service page.");
        QTest::newRow("DeepL quota used up")
            << deepL << QByteArray("api.deepl.com") << 456 << QByteArray() << 1
            << QStringLiteral("The translation allowance of your DeepL account is used up "
                              "for now.");
        QTest::newRow("DeepL translation over HTTPS")
            << deepL << QByteArray("api.deepl.com") << 200
            << QByteArray(R"({"translations":[{"text":"a&b"}]})") << 1 << QStringLiteral("a&b");
        QTest::newRow("unknown authority")
            << QByteArray("[Service]\nName=DeepL\nDeepLKey=k\n") << QByteArray("api.deepl.com") << 200
            << QByteArray() << 0 << QStringLiteral("The connection to api.deepl.com is not secure");
    }

    void messages()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, tlsHost);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, requests);
        QFETCH(QString, shown);
        std::optional<KeepAliveService::Certificate> certificate;
        if (!tlsHost.isEmpty()) {
            const TestAuthority::ServerFiles files = m_authority->issue(tlsHost.toStdString());
            certificate = KeepAliveService::Certificate{files.certificateFile, files.keyFile};
        }
        KeepAliveService service(certificate);
        service.setDefaultReply({status, "Status", body, "application/json", {}});
        QTemporaryDir files;
        const QByteArray fifo = QFile::encodeName(files.filePath(QStringLiteral("fifo")));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        QFile text(files.filePath(QStringLiteral("text.pem")));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a certificate\n") > 0);
        text.close();
        const std::pair<QByteArray, QByteArray> placeholders[] = {
            {"%PORT%", QByteArray::number(service.port())},
            {"%CA%", QFile::encodeName(m_authority->certificateFile())},
            {"%FIFO%", fifo},
            {"%FOLDER%", QFile::encodeName(files.path())},
            {"%TEXT%", QFile::encodeName(text.fileName())},
            {"%MISSING%", QFile::encodeName(files.filePath(QStringLiteral("missing.pem")))}};
        for (const auto &[placeholder, value] : placeholders) {
            settings.replace(placeholder, value);
            shown.replace(QString::fromLatin1(placeholder), QFile::decodeName(value));
        }
        MainWindowFixture w(settings);
        if (!tlsHost.isEmpty())
            w.main->httpClient().setConnectTo(tlsHost.toStdString(), 443, "127.0.0.1", service.port());
        w.translate(QStringLiteral("text"));
        QVERIFY2(w.resultText().startsWith(shown), qPrintable(w.resultText()));
        QCOMPARE(service.requestCount(), requests);
    }

    void unresolvedDefaultHost_saysToChooseAService()
    {
        MainWindowFixture w;
        // Nothing answers for the configured host: the name must be looked up.
        w.main->httpClient().setConnectTo("unused.invalid", 1, "127.0.0.1", 1);
        w.translate(QStringLiteral("text"));
        QCOMPARE(w.resultText(),
                 QStringLiteral("The built-in service %1 cannot be found. Choose a translation "
                                "service in Options, on the Service page.")
                     .arg(QLatin1String(ServiceHost)));
    }
};

QTEST_MAIN(TestServiceChoice)
#include "tst_service_choice.moc"
