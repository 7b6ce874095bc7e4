/*
 * Exercises the INI-style settings reader and writer at two levels. The find and set helpers drive
 * FindProfileValue and SetProfileValue on in-memory bytes through data-driven rows. Those rows
 * cover section and key matching, quoting, line endings and byte-order marks, and setValue reads
 * each written result back through the reader. The remaining tests call ReadProfileString,
 * ReadProfileSection, ProfileFileRefusal and WriteProfileString on real files in a temporary
 * folder. They check the cut of long values, refusal of pipes, devices, links and oversized files,
 * file modes after secret writes, that an unchanged value is not rewritten, and that a failed
 * write leaves the old file and no stray entries.
 */
#include "file_size_limit.h"
#include "not_a_file.h"
#include "profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace wendrake;

namespace {
// Views the bytes with their explicit size, so the content needs no terminator and may hold any
// byte.
std::optional<std::string> find(const QByteArray &content, const char *section, const char *key)
{
    return FindProfileValue(std::string_view(content.constData(), std::size_t(content.size())), section, key);
}

// Same view as find; the returned string is the whole new file content, not just the changed line.
QByteArray set(const QByteArray &content, const char *section, const char *key, const char *value)
{
    return QByteArray::fromStdString(SetProfileValue(
        std::string_view(content.constData(), std::size_t(content.size())), section, key, value));
}
} // namespace

class TestProfileFile final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the file bytes, the section and key asked for, whether a value is found, and
    // which value.
    void findValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");

        QTest::newRow("plain") << QByteArray("[General]\nDirection=1\n") << QByteArray("General")
                               << QByteArray("Direction") << true << QByteArray("1");
        // Section and key match case-insensitively after trimming blanks, and the value is trimmed
        // too, so '  1  ' reads as 1.
        QTest::newRow("names ignore case and blanks")
            << QByteArray("[ general ]\n  DIRECTION  =  1  \n") << QByteArray("General")
            << QByteArray("Direction") << true << QByteArray("1");
        // After trimming, only the outermost pair of double quotes comes off, so the inner pair
        // stays in the value.
        QTest::newRow("double quotes removed once") << QByteArray("[s]\nk= \"\"a b\"\" \n") << QByteArray("s")
                                                    << QByteArray("k") << true << QByteArray("\"a b\"");
        // Trimming happens before the quotes come off, so blanks inside the quotes survive.
        QTest::newRow("single quotes removed") << QByteArray("[s]\nk='  x  '\n") << QByteArray("s")
                                               << QByteArray("k") << true << QByteArray("  x  ");
        // A double quote closed by a single quote is no pair, so both characters stay.
        QTest::newRow("mismatched quotes kept") << QByteArray("[s]\nk=\"x'\n") << QByteArray("s")
                                                << QByteArray("k") << true << QByteArray("\"x'");
        // The byte-order mark before the first header is skipped, and the CR of each CR LF is not
        // part of the value.
        QTest::newRow("after a byte-order mark")
            << QByteArray("\xEF\xBB\xBF[General]\r\nDirection=1\r\n") << QByteArray("General")
            << QByteArray("Direction") << true << QByteArray("1");
        // A single quote character cannot pair with itself, so it is kept as the value.
        QTest::newRow("lone quote kept")
            << QByteArray("[s]\nk=\"\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("\"");
        // An empty value after the equals sign still counts as found, unlike a missing key.
        QTest::newRow("empty value is present")
            << QByteArray("[s]\nk=\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("");
        // Only the first equals sign splits key from value.
        QTest::newRow("value keeps later equals signs")
            << QByteArray("[s]\nk=a=b\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("a=b");
        // [S] also matches s, but only the first matching section is searched, and it has no k.
        QTest::newRow("first section wins") << QByteArray("[s]\nx=1\n[S]\nk=2\n") << QByteArray("s")
                                            << QByteArray("k") << false << QByteArray();
        // K also matches k, yet the earlier line gives the value.
        QTest::newRow("first key wins")
            << QByteArray("[s]\nk=1\nK=2\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("1");
        // The section name runs from the first [ to the last ], here a]b.
        QTest::newRow("header runs to the last bracket")
            << QByteArray("[a]b]\nk=1\n") << QByteArray("a]b") << QByteArray("k") << true << QByteArray("1");
        // The next header ends a section, so k under [a] is not seen from the empty [b].
        QTest::newRow("key in other section not seen")
            << QByteArray("[a]\nk=1\n[b]\n") << QByteArray("b") << QByteArray("k") << false << QByteArray();
        // Lines before the first header belong to no section.
        QTest::newRow("key before any section not seen")
            << QByteArray("k=1\n[s]\n") << QByteArray("s") << QByteArray("k") << false << QByteArray();
        QTest::newRow("CR LF lines") << QByteArray("[s]\r\nk=1\r\nj=2\r\n") << QByteArray("s")
                                     << QByteArray("j") << true << QByteArray("2");
        // A lone CR also ends a line, and the last line needs no line break.
        QTest::newRow("CR lines") << QByteArray("[s]\rk=1\rj=2") << QByteArray("s") << QByteArray("j") << true
                                  << QByteArray("2");
        // A line starting with a semicolon is a comment, even when its text looks like the key
        // asked for.
        QTest::newRow("comment line is no key")
            << QByteArray("[s]\n;k=1\n") << QByteArray("s") << QByteArray(";k") << false << QByteArray();
        QTest::newRow("missing section")
            << QByteArray("[s]\nk=1\n") << QByteArray("t") << QByteArray("k") << false << QByteArray();
        QTest::newRow("empty file") << QByteArray() << QByteArray("s") << QByteArray("k") << false
                                    << QByteArray();
        // The value comes back as its raw UTF-8 bytes.
        QTest::newRow("UTF-8 value") << QByteArray("[s]\nk=안녕\n") << QByteArray("s") << QByteArray("k")
                                     << true << QByteArray("안녕");
    }

    void findValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);
        const auto result = find(content, section.constData(), key.constData());
        QCOMPARE(result.has_value(), found);
        if (found)
            QCOMPARE(QByteArray::fromStdString(*result), value);
    }

    // Each row gives the old file bytes, the section, key and value to set, and the whole file
    // expected back.
    void setValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");

        // Empty content gets a header line and a key line, each ending in LF.
        QTest::newRow("new file") << QByteArray() << QByteArray("General") << QByteArray("Direction")
                                  << QByteArray("1") << QByteArray("[General]\nDirection=1\n");
        // The byte-order mark stays in front, and the new key follows the found section's last
        // line.
        QTest::newRow("byte-order mark kept, section found")
            << QByteArray("\xEF\xBB\xBF[General]\nx=1\n") << QByteArray("General") << QByteArray("Direction")
            << QByteArray("1") << QByteArray("\xEF\xBB\xBF[General]\nx=1\nDirection=1\n");
        // The found key keeps its place and its spelling DIRECTION, but its line becomes key=value
        // without the old blanks. The header, the comment and the line without an equals sign are
        // copied unchanged.
        QTest::newRow("replace keeps place, spelling and other lines")
            << QByteArray("; mine\n[ general ]\n  DIRECTION = 0 \nnote without equals\nOther=x\n")
            << QByteArray("General") << QByteArray("Direction") << QByteArray("1")
            << QByteArray("; mine\n[ general ]\nDIRECTION=1\nnote without equals\nOther=x\n");
        // The name A finds [a], and the new key goes right after x=1, ahead of the blank line that
        // separates the sections.
        QTest::newRow("new key after the section's last line")
            << QByteArray("[a]\nx=1\n\n[b]\ny=2\n") << QByteArray("A") << QByteArray("k") << QByteArray("v")
            << QByteArray("[a]\nx=1\nk=v\n\n[b]\ny=2\n");
        // The last line first gets its missing line break; then a blank line, the new header and
        // the key are appended.
        QTest::newRow("new section at the end")
            << QByteArray("[a]\nx=1") << QByteArray("b") << QByteArray("k") << QByteArray("v")
            << QByteArray("[a]\nx=1\n\n[b]\nk=v\n");
        // The new line takes the CR LF ending the file already uses.
        QTest::newRow("keeps CR LF") << QByteArray("[a]\r\nx=1\r\n") << QByteArray("a") << QByteArray("k")
                                     << QByteArray("v") << QByteArray("[a]\r\nx=1\r\nk=v\r\n");
        // Each CR and each LF in the value becomes one space, so the CR LF pair gives two. The
        // value stays on one line and cannot start a header or key of its own.
        QTest::newRow("line breaks in a value cannot add keys")
            << QByteArray("[a]\nx=1\n") << QByteArray("a") << QByteArray("x")
            << QByteArray("h\n[General]\r\nDirection=5") << QByteArray("[a]\nx=h [General]  Direction=5\n");
        QTest::newRow("value written without leading blanks")
            << QByteArray("[a]\nx=1\n") << QByteArray("a") << QByteArray("x") << QByteArray("2")
            << QByteArray("[a]\nx=2\n");
        // Reading trims blanks and strips one pair of quotes, so the value is wrapped in double
        // quotes to read back with its end blanks.
        QTest::newRow("blanks at the ends are kept by quoting")
            << QByteArray("[a]\n") << QByteArray("a") << QByteArray("p") << QByteArray(" pw ")
            << QByteArray("[a]\np=\" pw \"\n");
        // 'secret' would lose its single quotes on reading, so it is wrapped in double quotes too.
        QTest::newRow("outer quotes are kept by quoting")
            << QByteArray("[a]\n") << QByteArray("a") << QByteArray("p") << QByteArray("'secret'")
            << QByteArray("[a]\np=\"'secret'\"\n");
        // A double quote followed by x reads back unchanged, because a mismatched quote is kept,
        // so no wrapping is needed.
        QTest::newRow("a lone quote needs none") << QByteArray("[a]\n") << QByteArray("a") << QByteArray("p")
                                                 << QByteArray("\"x") << QByteArray("[a]\np=\"x\n");
        // Only the first x is replaced, the same line the reader returns.
        QTest::newRow("only the first of duplicate keys")
            << QByteArray("[a]\nx=1\nx=2\n") << QByteArray("a") << QByteArray("x") << QByteArray("3")
            << QByteArray("[a]\nx=3\nx=2\n");
    }

    void setValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        const QByteArray written = set(content, section.constData(), key.constData(), value.constData());
        QCOMPARE(written, expected);
        // What is written reads back as given, but for line breaks.
        QCOMPARE(QByteArray::fromStdString(*find(written, section.constData(), key.constData())),
                 QByteArray(value).replace('\r', ' ').replace('\n', ' '));
    }

    void readOnDisk_cutsLongValuesOnCharacterBoundary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each 한 takes three bytes in UTF-8, so the wide value is 3001 bytes and the ASCII one
        // 3000, both above what the reader returns.
        file.write("[s]\nascii=" + QByteArray(3000, 'p') + "\nwide=a" + QByteArray("한").repeated(1000) +
                   "\n");
        file.close();
        // The ASCII value is cut to 2047 of its 3000 bytes.
        QCOMPARE(ReadProfileString(path, "s", "ascii")->size(), std::size_t(2047));
        // 1 + 3 * 682 = 2047 bytes: ends exactly on a character.
        const std::string wide = *ReadProfileString(path, "s", "wide");
        QCOMPARE(wide.size(), std::size_t(2047));
        QVERIFY(QString::fromStdString(wide).endsWith(QStringLiteral("한")));
        // Opening for writing truncates the file. The extra b shifts every character boundary by
        // one byte, so a cut at 2047 would fall inside a character.
        file.open(QIODevice::WriteOnly);
        file.write("[s]\nwide=ab" + QByteArray("한").repeated(1000) + "\n");
        file.close();
        // 2 + 3 * 681 = 2045 bytes: the character that would be split is left out.
        QCOMPARE(ReadProfileString(path, "s", "wide")->size(), std::size_t(2045));
    }

    // refusal is the message ProfileFileRefusal must give, with %1 for the path; a null string
    // means no message at all.
    void readOnDisk_notAFile_readsAsMissing_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("refusal"); // %1: the path
        const QString notRegular = QStringLiteral("%1 is a folder, a device or a pipe, not a text file");
        QTest::newRow("pipe") << QByteArray("pipe") << notRegular;
        QTest::newRow("link to /dev/zero") << QByteArray("link to /dev/zero") << notRegular;
        QTest::newRow("link to /dev/null") << QByteArray("link to /dev/null") << notRegular;
        QTest::newRow("file over the limit")
            << QByteArray("file over the limit") << QStringLiteral("%1 is larger than 1 MB");
        // A link pointing nowhere reads as a missing file, with no refusal message.
        QTest::newRow("link to nowhere") << QByteArray("link to nowhere") << QString();
    }

    void readOnDisk_notAFile_readsAsMissing()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        // not_a_file::make puts the named kind of entry at the path instead of a regular file.
        QVERIFY(not_a_file::make(path, kind));
        QVERIFY(!ReadProfileString(path, "General", "Direction"));
        QVERIFY(!ReadProfileSection(path, "TfrmMain"));
        // value_or turns the absence of a refusal into a null string, matching the null expected
        // for the link to nowhere.
        QCOMPARE(ProfileFileRefusal(path).value_or(QString()),
                 refusal.isNull() ? QString() : refusal.arg(path));
    }

    void readOnDisk_fileAtTheLimitIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The trailing semicolon starts a comment line, so the zero bytes resize adds to reach
        // ProfileFileSizeLimit stay inside that comment.
        file.write("[General]\nDirection=1\n;");
        QVERIFY(file.resize(ProfileFileSizeLimit));
        file.close();
        QCOMPARE(ReadProfileString(path, "General", "Direction"), std::optional<std::string>("1"));
        // A file exactly at the limit is read and not refused; the over-the-limit row shows
        // refusal starts past it.
        QVERIFY(!ProfileFileRefusal(path));
    }

    void writeOnDisk_notAFile_failsAndIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("kind");
        // One row for each kind of entry the helper can make.
        for (const char *kind : not_a_file::Kinds)
            QTest::newRow(kind) << QByteArray(kind);
    }

    void writeOnDisk_notAFile_failsAndIsLeftAlone()
    {
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        QVERIFY(not_a_file::make(path, kind));
        const QString before = not_a_file::describe(path);
        // Both a plain write and a secret write must fail on each kind.
        QVERIFY(!WriteProfileString(path, "General", "Direction", "2"));
        QVERIFY(!WriteProfileString(path, "Connection", "Password", "secret", ProfileValueKind::Secret));
        // Equal descriptions before and after show the entry itself was left as it was.
        QCOMPARE(not_a_file::describe(path), before);
        // Nothing was made beside it, nor where a link points.
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("p.ini")});
    }

    // Modes are octal permission bits; modeAfter is what the file must have after value is written
    // to Connection/Password.
    void writeOnDisk_secretMakesTheFileOwnerOnly_data()
    {
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("modeAfter");
        QTest::newRow("secret into a file all may read") << 0644 << true << QByteArray("new") << 0600;
        QTest::newRow("secret into a file its group may read") << 0640 << true << QByteArray("new") << 0600;
        // Writing the value the file already holds still narrows the mode, so the narrowing does
        // not depend on the value changing.
        QTest::newRow("the same secret again") << 0644 << true << QByteArray("old") << 0600;
        // A plain value leaves a world-readable mode as it was.
        QTest::newRow("plain value") << 0644 << false << QByteArray("new") << 0644;
        QTest::newRow("secret into a private file") << 0600 << true << QByteArray("new") << 0600;
    }

    void writeOnDisk_secretMakesTheFileOwnerOnly()
    {
        QFETCH(int, modeBefore);
        QFETCH(bool, secret);
        QFETCH(QByteArray, value);
        QFETCH(int, modeAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        const QByteArray encoded = QFile::encodeName(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Connection]\nPassword=old\n");
        file.close();
        // chmod sets the exact starting mode, free of the umask that applied when QFile created
        // the file.
        QCOMPARE(::chmod(encoded.constData(), mode_t(modeBefore)), 0);
        QVERIFY(WriteProfileString(path, "Connection", "Password", value.constData(),
                                   secret ? ProfileValueKind::Secret : ProfileValueKind::Plain));
        struct stat status = {};
        QCOMPARE(::stat(encoded.constData(), &status), 0);
        // Only the nine permission bits are compared; the file type bits are masked off.
        QCOMPARE(int(status.st_mode & 0777), modeAfter);
        QCOMPARE(ReadProfileString(path, "Connection", "Password"),
                 std::optional<std::string>(value.constData()));
    }

    void writeOnDisk_newFileIsPrivateAndComplete()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.ini"));
        // With the default value kind, a newly made file must still deny group read and others'
        // read and write.
        QVERIFY(WriteProfileString(path, "Connection", "Password", "secret"));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // Lowercase names find what was written under Connection and Password, since names match
        // case-insensitively.
        QCOMPARE(*ReadProfileString(path, "connection", "password"), std::string("secret"));
        // Nothing but the file itself is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("new.ini")});
    }

    void writeOnDisk_unchangedValueLeavesFileAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The value is stored quoted and padded with blanks, yet it reads as 1, the same value
        // written below.
        file.write("[General]\r\n  Direction = \"1\"  \r\n");
        file.close();
        struct stat before
        {
        };
        ::stat(QFile::encodeName(path).constData(), &before);
        QVERIFY(WriteProfileString(path, "GENERAL", "direction", "1"));
        struct stat after
        {
        };
        ::stat(QFile::encodeName(path).constData(), &after);
        // The same inode shows the file was not replaced by a new one, and the bytes read below
        // show it was not rewritten either.
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\r\n  Direction = \"1\"  \r\n"));
    }

    void writeOnDisk_keepsPermissionsOfExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        QVERIFY(WriteProfileString(path, "a", "k", "1"));
        // Owner read and write plus group read is wider than the mode a new file gets.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QVERIFY(WriteProfileString(path, "a", "k", "2"));
        // Group read survives the rewrite, and no read for others is added.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions(QFile::ReadGroup));
    }

    void writeOnDisk_shortWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        QVERIFY(WriteProfileString(path, "General", "Direction", "1"));
        const QByteArray before = [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        {
            // As on a full disk: the new content cannot be written whole.
            const FileSizeLimit limit(rlim_t(before.size() + 4));
            QVERIFY(!WriteProfileString(path, "Connection", "Address", "proxy.example.com"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // Only the original file is there, so no partial copy was left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("p.ini")});
    }

    void writeOnDisk_failures()
    {
        QTemporaryDir dir;
        // A folder where the file should be, and a file where a folder should be:
        // neither can be bypassed by running as root.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
        // A write where a folder stands fails.
        QVERIFY(!WriteProfileString(dir.filePath(QStringLiteral("folder.ini")), "a", "k", "v"));
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The parent path is a regular file, so nothing can be created under it.
        QVERIFY(!WriteProfileString(dir.filePath(QStringLiteral("blocker/p.ini")), "a", "k", "v"));
        // Reading a folder gives no value.
        QVERIFY(!ReadProfileString(dir.filePath(QStringLiteral("folder.ini")), "a", "k"));
        // A file marked read-only, whoever runs the program.
        const QString readOnly = dir.filePath(QStringLiteral("read-only.ini"));
        QVERIFY(WriteProfileString(readOnly, "a", "k", "v"));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Without owner write permission the write fails, and the old value stays readable.
        QVERIFY(!WriteProfileString(readOnly, "a", "k", "w"));
        QCOMPARE(ReadProfileString(readOnly, "a", "k"), std::optional<std::string>("v"));
    }
};

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profile_file.moc"
