/*
 * Tests for the settings layer. Each test writes raw bytes through a ProgramFolder, then calls
 * ReadSettings, the Ini read and write helpers or the integer parsers, and compares the results or
 * the bytes on disk. Some tests swap the user configuration folder through SurroundingsScope, so
 * that writes to an installed or read-only program folder land in a per-user copy. The root-only
 * test forks children running as user 65534, so that the permission checks apply to them.
 * Data-driven slots feed rows to the slot of the same name.
 */
#include "error.h"
#include "ini_access.h"
#include "not_a_file.h"
#include "number_text.h"
#include "params.h"
#include "program_folder.h"
#include "surroundings.h"
#include "virtual_store.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace wendrake;

namespace {

// The marker that an installation puts into the program folder.
void markInstalled(const ProgramFolder &folder)
{
    // The path and the marker name are joined with no separator, as the blocker file is in
    // perUserCopyThatCannotBeMade.
    QFile marker(folder.path() + QLatin1String(PerUserSettingsMarker));
    // Only the marker's existence is used: it stays empty, and the open result is not checked.
    marker.open(QIODevice::WriteOnly);
}

// Runs `work` in a child process as user nobody with `home` for its own
// settings; the child's exit status: what `work` returns, 12 when it threw,
// 10 when it could not become nobody.
int asNobody(const QString &home, const std::function<int()> &work)
{
    // Forking keeps the dropped identity and the changed Surroundings inside the child, so the
    // test process keeps root; the parent sees only the exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, because once the uid is 65534 the process may no
        // longer change its gid. Without root both calls fail and the child exits with 10.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        // The scope holds for the child alone, so its per-user copy goes under home.
        const SurroundingsScope own(
            [&home](Surroundings &surroundings) { surroundings.userConfigFolder = home; });
        // _exit skips atexit handlers and the buffers copied from the parent, so the child cannot
        // flush the test's output twice. An exception other than Error ends the child abnormally,
        // and the parent then reports -1.
        try {
            ::_exit(work());
        } catch (const Error &) {
            ::_exit(12);
        }
    }
    // A child killed by a signal leaves WIFEXITED false, and -1 never equals a code the tests
    // expect.
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// QtTest runs each private slot as one test. A slot ending in _data adds rows that its namesake
// reads with QFETCH, once per row.
class TestSettings final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readSettings_withoutFile_givesDefaults()
    {
        // Nothing is written, so ReadSettings reads from a file that was never created.
        ProgramFolder folder;
        const TParams params = ReadSettings(folder.settingsFile());
        QCOMPARE(params.Translator, 0);
        QCOMPARE(params.Direction, 0);
        QCOMPARE(params.AutoPaste, false);
        QCOMPARE(params.AutoCopy, false);
        QCOMPARE(params.DisplayLanguage, std::string());
        // NoProxy is the only field whose default is not zero or empty.
        QCOMPARE(params.NoProxy, true);
        QCOMPARE(params.Address, std::string());
        QCOMPARE(params.Port, std::string());
        QCOMPARE(params.UserName, std::string());
        QCOMPARE(params.Password, std::string());
    }

    // Empty and absent values keep NoProxy at true, but any other value is read as an integer.
    // "yes" parses to nothing and reads as false, while "0x1" and "-1" count as true because they
    // are nonzero. Direction=$10 reads as 16 through the hex prefix, and a word reads as 0.
    void readSettings_values_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("autoPaste");
        QTest::addColumn<bool>("noProxy");

        // An Address alone does not turn the proxy on.
        QTest::newRow("NoProxy absent") << QByteArray("[Connection]\nAddress=h\n") << 0 << false << true;
        QTest::newRow("NoProxy empty") << QByteArray("[Connection]\nNoProxy=\n") << 0 << false << true;
        QTest::newRow("NoProxy 0 without address")
            << QByteArray("[Connection]\nNoProxy=0\n") << 0 << false << false;
        QTest::newRow("NoProxy yes") << QByteArray("[Connection]\nNoProxy=yes\n") << 0 << false << false;
        QTest::newRow("NoProxy 1") << QByteArray("[Connection]\nNoProxy=1\n") << 0 << false << true;
        QTest::newRow("Direction 2") << QByteArray("[General]\nDirection=2\n") << 2 << false << true;
        QTest::newRow("Direction hex") << QByteArray("[General]\nDirection=$10\n") << 16 << false << true;
        QTest::newRow("Direction word") << QByteArray("[General]\nDirection=one\n") << 0 << false << true;
        QTest::newRow("AutoPaste 0x1") << QByteArray("[General]\nAutoPaste=0x1\n") << 0 << true << true;
        QTest::newRow("AutoPaste true") << QByteArray("[General]\nAutoPaste=true\n") << 0 << false << true;
        QTest::newRow("AutoPaste -1") << QByteArray("[General]\nAutoPaste=-1\n") << 0 << true << true;
    }

    void readSettings_values()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, direction);
        QFETCH(bool, autoPaste);
        QFETCH(bool, noProxy);
        ProgramFolder folder;
        folder.writeSettings(content);
        const TParams params = ReadSettings(folder.settingsFile());
        QCOMPARE(params.Direction, direction);
        QCOMPARE(params.AutoPaste, autoPaste);
        QCOMPARE(params.NoProxy, noProxy);
    }

    // The first file has no service section, which shows the empty and false defaults. The second
    // sets every service key once, so each field can be checked against a distinct value.
    void readSettings_service()
    {
        ProgramFolder folder;
        folder.writeSettings("[General]\nDirection=1\n");
        const TParams builtIn = ReadSettings(folder.settingsFile());
        QCOMPARE(builtIn.Service, std::string());
        QCOMPARE(builtIn.BuiltInHost, std::string());
        QCOMPARE(builtIn.Secure, false);
        QCOMPARE(builtIn.CaFile, std::string());

        folder.writeSettings(
            "[service]\nname=DeepL\nHost=mt.example.org\nSecure=1\n"
            "LibreTranslateAddress=http://localhost:5000\nLibreTranslateKey=lk\nDeepLKey=dk:fx\n"
            "PapagoClientId=pi\nPapagoClientSecret=ps\nCaFile=/etc/private-ca.pem\n");
        const TParams chosen = ReadSettings(folder.settingsFile());
        QCOMPARE(chosen.Service, std::string("DeepL"));
        QCOMPARE(chosen.BuiltInHost, std::string("mt.example.org"));
        QCOMPARE(chosen.Secure, true);
        QCOMPARE(chosen.LibreTranslateAddress, std::string("http://localhost:5000"));
        QCOMPARE(chosen.LibreTranslateKey, std::string("lk"));
        QCOMPARE(chosen.DeepLKey, std::string("dk:fx"));
        QCOMPARE(chosen.PapagoClientId, std::string("pi"));
        QCOMPARE(chosen.PapagoClientSecret, std::string("ps"));
        QCOMPARE(chosen.CaFile, std::string("/etc/private-ca.pem"));
    }

    void readSettings_translatorAlwaysZero_passwordCut()
    {
        ProgramFolder folder;
        // Translator=5 is written on purpose to show it is ignored. The password is 3000
        // characters long, so the cut is visible.
        folder.writeSettings("[General]\nTranslator=5\nAutoCopy=1\nDisplayLanguage=Korean\n[Connection]\n"
                             "NoProxy=0\nAddress=proxy.local\nPort=8080\nUserName=me\nPassword=" +
                             QByteArray(3000, 'x') + "\n");
        const TParams params = ReadSettings(folder.settingsFile());
        QCOMPARE(params.Translator, 0);
        QCOMPARE(params.AutoCopy, true);
        QCOMPARE(params.DisplayLanguage, std::string("Korean"));
        QCOMPARE(params.Address, std::string("proxy.local"));
        QCOMPARE(params.Port, std::string("8080"));
        QCOMPARE(params.UserName, std::string("me"));
        // The value is cut to its first 2047 characters, and no error is raised.
        QCOMPARE(params.Password, std::string(2047, 'x'));
    }

    // The raw rewrite between the two reads makes the second read return 0, so reads go back to
    // the file each time rather than reusing what was written.
    void reads_seeChangesMadeByOthers()
    {
        ProgramFolder folder;
        IniWriteInteger(folder.settingsFile(), "General", "Direction", 1);
        QCOMPARE(IniReadInteger(folder.settingsFile(), "General", "Direction"), 1);
        folder.writeSettings("[General]\nDirection=0\n");
        QCOMPARE(IniReadInteger(folder.settingsFile(), "General", "Direction"), 0);
    }

    void garbageFile_readsAsDefaultsAndKeepsItsLines()
    {
        ProgramFolder folder;
        // As large as a settings file may be, with room for the key written.
        QByteArray garbage(ProfileFileSizeLimit - 1024, '\0');
        for (qsizetype i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 2654435761u) >> 13);
        // With no '[' left, no section header can appear by chance, and every key lookup misses.
        garbage.replace('[', '(');
        folder.writeSettings(garbage);
        const TParams params = ReadSettings(folder.settingsFile());
        QCOMPARE(params.Direction, 0);
        QCOMPARE(params.NoProxy, true);
        IniWriteInteger(folder.settingsFile(), "General", "Direction", 1);
        QCOMPARE(IniReadInteger(folder.settingsFile(), "General", "Direction"), 1);
        // The write appends a new section after the garbage rather than rewriting or dropping the
        // lines it could not parse.
        QVERIFY(folder.readSettings().startsWith(garbage));
    }

    void notAFile_readsDefaultsAndWritesFail_data()
    {
        // Each kind names a setup that not_a_file::make builds at the settings path.
        QTest::addColumn<QByteArray>("kind");
        // A null refusal means SettingsFileRefusal gives no message for that kind.
        QTest::addColumn<QString>("refusal"); // %1: the path
        const QString notRegular = QStringLiteral(
            "%1 is a folder, a device or a pipe, not a text file; Wendrake runs with its default settings");
        QTest::newRow("pipe") << QByteArray("pipe") << notRegular;
        QTest::newRow("link to /dev/zero") << QByteArray("link to /dev/zero") << notRegular;
        QTest::newRow("file over the limit")
            << QByteArray("file over the limit")
            << QStringLiteral("%1 is larger than 1 MB; Wendrake runs with its default settings");
        // A dangling link gets no refusal message, yet the write below must still fail.
        QTest::newRow("link to nowhere") << QByteArray("link to nowhere") << QString();
    }

    void notAFile_readsDefaultsAndWritesFail()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, refusal);
        ProgramFolder folder;
        QVERIFY(not_a_file::make(folder.settingsPath(), kind));
        // The description taken before the write is compared after it, to show the failed write
        // changed nothing at that path.
        const QString before = not_a_file::describe(folder.settingsPath());
        // value_or(QString()) turns "no refusal" into a null string, which compares equal to the
        // null row value.
        QCOMPARE(SettingsFileRefusal(folder.settingsFile()).value_or(QString()),
                 refusal.isNull() ? QString() : refusal.arg(folder.settingsPath()));
        QCOMPARE(ReadSettings(folder.settingsFile()).Direction, 0);
        try {
            IniWriteString(folder.settingsFile(), "Connection", "Password", "secret");
            QFAIL("the write should have failed");
        } catch (const Error &failure) {
            QCOMPARE(failure.message(), QStringLiteral("Unable to write to ") + folder.settingsPath());
        }
        QCOMPARE(not_a_file::describe(folder.settingsPath()), before);
    }

    // Only non-empty values of the credential keys tighten the mode. PapagoClientId, an empty
    // password and plain settings leave it at 0644.
    void secrets_makeTheFileOwnerOnly_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("ownerOnly");
        QTest::newRow("proxy password")
            << QByteArray("Connection") << QByteArray("Password") << QByteArray("pw") << true;
        QTest::newRow("proxy user name")
            << QByteArray("Connection") << QByteArray("UserName") << QByteArray("me") << true;
        QTest::newRow("service key") << QByteArray("Service") << QByteArray("ApiKey") << QByteArray("k")
                                     << true;
        QTest::newRow("service secret")
            << QByteArray("Service") << QByteArray("ClientSecret") << QByteArray("s") << true;
        for (const char *key : {"LibreTranslateKey", "DeepLKey", "PapagoClientSecret"})
            QTest::newRow(key) << QByteArray("Service") << QByteArray(key) << QByteArray("k") << true;
        QTest::newRow("Papago client ID")
            << QByteArray("Service") << QByteArray("PapagoClientId") << QByteArray("id") << false;
        QTest::newRow("empty password")
            << QByteArray("Connection") << QByteArray("Password") << QByteArray() << false;
        QTest::newRow("proxy address")
            << QByteArray("Connection") << QByteArray("Address") << QByteArray("proxy.local") << false;
        QTest::newRow("display language")
            << QByteArray("General") << QByteArray("DisplayLanguage") << QByteArray("English") << false;
    }

    void secrets_makeTheFileOwnerOnly()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, ownerOnly);
        ProgramFolder folder;
        folder.writeSettings("[General]\nDirection=1\n");
        const QByteArray path = QFile::encodeName(folder.settingsPath());
        // The mode is set to 0644 first, so any move to 0600 must come from the write.
        QCOMPARE(::chmod(path.constData(), 0644), 0);
        IniWriteString(folder.settingsFile(), section.constData(), key.constData(), value.toStdString());
        struct stat status = {};
        QCOMPARE(::stat(path.constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), ownerOnly ? 0600 : 0644);
        // Tightening the mode must keep the existing Direction line.
        QCOMPARE(IniReadInteger(folder.settingsFile(), "General", "Direction"), 1);
    }

    // The write order matters: booleans come out as 1 and 0, keys follow in the order written, and
    // a blank line separates sections.
    void writes_valueForms()
    {
        ProgramFolder folder;
        IniWriteBool(folder.settingsFile(), "General", "AutoPaste", true);
        IniWriteBool(folder.settingsFile(), "General", "AutoCopy", false);
        IniWriteInteger(folder.settingsFile(), "General", "Direction", -7);
        IniWriteString(folder.settingsFile(), "Connection", "Address", "proxy.local");
        QCOMPARE(
            folder.readSettings(),
            QByteArray(
                "[General]\nAutoPaste=1\nAutoCopy=0\nDirection=-7\n\n[Connection]\nAddress=proxy.local\n"));
    }

    void write_failure_namesTheFullPath()
    {
        ProgramFolder folder;
        // A file where the program's folder should be: not even root can write there.
        folder.writeSettings("x");
        // The path runs through a regular file, so creating it fails with ENOTDIR whatever the
        // process's privileges.
        const std::string unwritable = folder.settingsFile() + "/Wendrake.ini";
        try {
            IniWriteString(unwritable, "General", "DisplayLanguage", "English");
            QFAIL("the write should have failed");
        } catch (const Error &failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("Unable to write to ") + QString::fromStdString(unwritable));
        }
        // Reads of an unreadable file give the defaults.
        QCOMPARE(IniReadString(unwritable, "General", "DisplayLanguage"), std::string());
        // IniReadBool itself defaults to false. NoProxy's true default comes from ReadSettings,
        // not from this helper.
        QCOMPARE(IniReadBool(unwritable, "Connection", "NoProxy"), false);
    }

    void installedProgramFolder_settingsGoToAPerUserCopy()
    {
        ProgramFolder folder;
        folder.writeSettings("[General]\nDirection=1\n");
        // Once marked installed, the settings file is treated as belonging to the program folder,
        // so writes go to a per-user copy.
        markInstalled(folder);
        // The comparison below shows that even as root the program folder's file is left alone.
        IniWriteBool(folder.settingsFile(), "General", "AutoCopy", true);
        // Root too: the program folder's file stays as it was.
        QCOMPARE(folder.readSettings(), QByteArray("[General]\nDirection=1\n"));
        // VirtualStoreCopy gives the per-user path for a program-folder settings path. The copy
        // starts from the original contents with the new key appended.
        QFile copy(VirtualStoreCopy(folder.settingsPath()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("[General]\nDirection=1\nAutoCopy=1\n"));
        // Reads through the program-folder path are served from the copy.
        QCOMPARE(IniReadBool(folder.settingsFile(), "General", "AutoCopy"), true);
    }

    void perUserCopyThatCannotBeMade_failsTheWrite()
    {
        ProgramFolder folder;
        folder.writeSettings("[General]\nDirection=1\n");
        markInstalled(folder);
        // A file where the user's configuration folder should be.
        QFile blocker(folder.path() + QStringLiteral("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The swapped folder holds until the scope object is destroyed at the end of the test.
        const SurroundingsScope blocked(
            [&blocker](Surroundings &surroundings) { surroundings.userConfigFolder = blocker.fileName(); });
        try {
            IniWriteBool(folder.settingsFile(), "General", "AutoCopy", true);
            QFAIL("the write should have failed");
        } catch (const Error &failure) {
            // The error names the copy that could not be made, not the program folder's file.
            QCOMPARE(failure.message(),
                     QStringLiteral("Unable to write to ") + VirtualStoreCopy(folder.settingsPath()));
        }
        // The failure happens before the original file is touched.
        QCOMPARE(folder.readSettings(), QByteArray("[General]\nDirection=1\n"));
    }

    void readOnlyProgramFolder_settingsGoToAPerUserCopy()
    {
        // Run as an ordinary user in a child process: root may write anywhere.
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user");
        QTemporaryDir program;
        QTemporaryDir home;
        // 0705 lets others enter and list the folder but not create files in it, so the child
        // cannot write beside the settings file.
        QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther);
        // The home folder belongs to 65534, so the child can create its configuration subfolder
        // there.
        QVERIFY(::chown(QFile::encodeName(home.path()).constData(), 65534, 65534) == 0);
        const QString programFile = program.filePath(QStringLiteral("Wendrake.ini"));
        QFile file(programFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nDirection=1\n");
        file.close();
        // 0604 lets the child read the original, to seed the copy, but not write it.
        QFile::setPermissions(programFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

        const std::string settings = programFile.toStdString();
        // The child returns 11 if the original is not read, 13 if the written key is not seen
        // back, and 0 on success.
        QCOMPARE(asNobody(home.path(),
                          [&] {
                              if (IniReadInteger(settings, "General", "Direction") != 1)
                                  return 11;
                              IniWriteBool(settings, "General", "AutoCopy", true);
                              const bool seen = IniReadInteger(settings, "General", "Direction") == 1 &&
                                                IniReadBool(settings, "General", "AutoCopy");
                              return seen ? 0 : 13;
                          }),
                 0);
        // The copy lands under the configuration folder, in a subfolder named after the program.
        QFile copy(home.filePath(QStringLiteral("wendrake/Wendrake.ini")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("[General]\nDirection=1\nAutoCopy=1\n"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The original keeps its bytes even though the child wrote through its path.
        QCOMPARE(file.readAll(), QByteArray("[General]\nDirection=1\n"));
        // Where the folder is writable (root here), nothing is redirected.
        {
            // Even with a per-user folder set, root can write the program folder, so the key lands
            // in the original.
            const SurroundingsScope own(
                [&home](Surroundings &surroundings) { surroundings.userConfigFolder = home.path(); });
            IniWriteBool(programFile.toStdString(), "General", "AutoPaste", true);
        }
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\nDirection=1\nAutoPaste=1\n"));
        file.close();

        // Settings the user cannot read at all: theirs start empty, and writes work.
        QFile::remove(home.filePath(QStringLiteral("wendrake/Wendrake.ini")));
        // 0600 hides the original from the child. Its copy then starts empty, so Direction reads 0
        // while the written key is seen.
        QFile::setPermissions(programFile, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(asNobody(home.path(),
                          [&] {
                              IniWriteBool(settings, "General", "AutoCopy", true);
                              return IniReadInteger(settings, "General", "Direction") == 0 &&
                                             IniReadBool(settings, "General", "AutoCopy")
                                         ? 0
                                         : 13;
                          }),
                 0);
    }

    // Rows cover the accepted prefixes (0x, 0X, $ and x), a sign before a prefix, and leading
    // blanks. Trailing blanks are rejected. A hex value up to $FFFFFFFF wraps into int, so
    // $FFFFFFFF gives -1, but $100000000 is refused. Leading zeros are allowed, so the limit is on
    // the value, not the digit count.
    void profileInteger_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << QByteArray("42") << true << 42;
        QTest::newRow("signs") << QByteArray("-42") << true << -42;
        QTest::newRow("plus") << QByteArray("+7") << true << 7;
        QTest::newRow("leading blanks") << QByteArray("  7") << true << 7;
        QTest::newRow("trailing blank") << QByteArray("7 ") << false << 0;
        QTest::newRow("0x") << QByteArray("0x1F") << true << 31;
        QTest::newRow("0X") << QByteArray("0X1f") << true << 31;
        QTest::newRow("dollar") << QByteArray("$ff") << true << 255;
        QTest::newRow("x") << QByteArray("x10") << true << 16;
        QTest::newRow("negative hex") << QByteArray("-$10") << true << -16;
        QTest::newRow("hex wraps") << QByteArray("$FFFFFFFF") << true << -1;
        QTest::newRow("hex too long") << QByteArray("$100000000") << false << 0;
        QTest::newRow("hex with leading zeros") << QByteArray("0x000000001") << true << 1;
        QTest::newRow("max") << QByteArray("2147483647") << true << 2147483647;
        // The minimum is built from a long long literal, because 2147483648 does not fit in int
        // before negation.
        QTest::newRow("min") << QByteArray("-2147483648") << true << int(-2147483648LL);
        // Decimal text must fit in int: one past the maximum is refused rather than wrapped,
        // unlike hex.
        QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("sign only") << QByteArray("-") << false << 0;
        QTest::newRow("prefix only") << QByteArray("0x") << false << 0;
        QTest::newRow("word") << QByteArray("true") << false << 0;
        QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
    }

    void profileInteger()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto parsed = ParseProfileInteger(text.toStdString());
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // Unlike ParseProfileInteger, this parser takes no hex prefixes. It still allows leading
    // blanks and a sign, and refuses trailing blanks.
    void decimalInteger_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("port") << QByteArray("8080") << true;
        QTest::newRow("leading blanks and sign") << QByteArray("  -1") << true;
        QTest::newRow("trailing blank") << QByteArray("8080 ") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("word") << QByteArray("abc") << false;
        QTest::newRow("hex is not decimal") << QByteArray("$1F") << false;
        // A value beyond the integer range is refused.
        QTest::newRow("too large") << QByteArray("99999999999") << false;
    }

    void decimalInteger()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        // Only validity is checked here; the values are covered by the profile parser's rows.
        QCOMPARE(ParseDecimalInteger(text.toStdString()).has_value(), valid);
    }
};

// The test needs no GUI, so a core application is enough. The moc include below is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
