/*
 * Tests that the Open, Save and Print buttons read and write files correctly, driving a
 * MainWindowFixture while FileDialogs answers each file chooser with a given name and records its
 * request (filter, default suffix, kind, starting folder). Open is checked across text encodings
 * and against inputs that hold no text. Save is checked from both panes and on failure, and the
 * starting folder is checked across Open and Save through the settings file that w.folder holds.
 * Print is checked through a print dialog that SurroundingsScope replaces. Each slot builds its
 * own fixture, and the folder test restores the environment variables it changes.
 */
#include "frm_About.h"
#include "frm_Options.h"
#include "ini_access.h"
#include "main_window_fixture.h"
#include "open_watch.h"
#include "pane_test_support.h"
#include "params.h"
#include "standard_dialogs.h"
#include "surroundings.h"
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <sys/stat.h>

using namespace wendrake;

// Open, Save and Print: the files a pane reads and writes.
class TestPaneFiles final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The letter holds angle brackets and an ampersand, so an equal plain text proves the file was
    // loaded as text, not parsed as markup; one Open request with the text filter and suffix must
    // be made, and lastSource stays empty.
    void open_loadsATextFile()
    {
        MainWindowFixture w;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(path, "Dear friend,\n안녕하세요 <not markup> & more\n"));
        FileDialogs dialogs(path);
        w.click("btnOpen");
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].filter, QStringLiteral("Text Documents(*.txt)"));
        QCOMPARE(dialogs.requests[0].defaultSuffix, QStringLiteral("txt"));
        QVERIFY(dialogs.requests[0].kind == FileDialogRequest::Kind::Open);
        QCOMPARE(w.sourceText(), QStringLiteral("Dear friend,\n안녕하세요 <not markup> & more\n"));
        QVERIFY(w.main->sourcePane()->GetHTMLSource().endsWith(Mark));
        QCOMPARE(w.main->lastSource(), QString());
    }

    // Each row gives the file's bytes, an optional size to stretch it to, the expected pane text,
    // status note and report; refused rows expect the pane to keep "before".
    void open_readsEachEncodingAndRefusesWhatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size"); // the file is made this large, when not 0
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // the status bar's
        QTest::addColumn<QString>("report");  // with "%1" for the file's name

        const QString letter = QStringLiteral("Dear friend,\n안녕하세요 <not markup> & more\n");
        // Both UTF-16 forms are built by hand: the byte order mark, then each code unit split into
        // bytes, low byte first for little-endian; '<' (U+003C) becomes 3C 00 there and 00 3C in
        // big-endian.
        QByteArray utf16le = "\xFF\xFE";
        QByteArray utf16be = "\xFE\xFF";
        for (const QChar unit : letter) {
            const char high = char(unit.unicode() >> 8);
            const char low = char(unit.unicode() & 0xFF);
            utf16le.append(low).append(high);
            utf16be.append(high).append(low);
        }
        const QString before = QStringLiteral("before");
        // UTF-8, with or without its mark, is read with no status note and no report.
        QTest::newRow("UTF-8") << letter.toUtf8() << qint64(0) << letter << QString() << QString();
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBF" + letter.toUtf8()) << qint64(0) << letter << QString() << QString();
        QTest::newRow("UTF-16 little-endian")
            << utf16le << qint64(0) << letter << QStringLiteral("Read as UTF-16LE") << QString();
        QTest::newRow("UTF-16 big-endian")
            << utf16be << qint64(0) << letter << QStringLiteral("Read as UTF-16BE") << QString();
        // For the Korean rows the bytes and the text they must read as are given side by side,
        // each with the note naming its encoding.
        QTest::newRow("EUC-KR") << QByteArray::fromHex("bec8b3e7c7cfbcbcbfe42e20c7d1b1b9beee20c5d8bdbac6ae0a")
                                << qint64(0) << QStringLiteral("안녕하세요. 한국어 텍스트\n")
                                << QStringLiteral("Read as Korean (EUC-KR)") << QString();
        // 똠 and 뷁 are not in EUC-KR.
        QTest::newRow("CP949") << QByteArray::fromHex(
                                      "8c63b9e6b0a2c7cfb0a12094eec0ccb6f3b0ed20b8bbc7dfb4d92e0a")
                               << qint64(0) << QStringLiteral("똠방각하가 뷁이라고 말했다.\n")
                               << QStringLiteral("Read as Korean (CP949)") << QString();
        QTest::newRow("Latin-1") << QByteArray("Caf\xE9 cr\xE8me\n") << qint64(0)
                                 << QStringLiteral("Café crème\n")
                                 << QStringLiteral("Read as Western European (Latin-1)") << QString();
        // An empty file replaces "before" with empty text and brings no note and no report.
        QTest::newRow("empty") << QByteArray() << qint64(0) << QString() << QString() << QString();
        // The explicit length 12 keeps the embedded NUL bytes, which the plain char pointer
        // constructor would cut off at the first one.
        QTest::newRow("binary") << QByteArray("GIF89a\x01\0\x01\0\0\0", 12) << qint64(0) << before
                                << QString()
                                << QStringLiteral(
                                       "%1 holds binary data (NUL bytes), not text. Open a plain text "
                                       "file, or save the document as plain text first.");
        // The content is empty but the file is resized to one byte past FileSizeLimit, so only its
        // size can cause the refusal.
        QTest::newRow("over the limit")
            << QByteArray() << TProfDHTMLEdit2::FileSizeLimit + 1 << before << QString()
            << QStringLiteral("%1 is larger than 16 MB. Open a shorter text, or split it.");
    }

    // Writes the row's bytes, stretches the file when size is not 0, opens it, then compares the
    // pane text, the status note and the reports, with %1 filled by the file's full name.
    void open_readsEachEncodingAndRefusesWhatIsNoText()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, report);
        MainWindowFixture w;
        w.main->sourcePane()->setPlainText(QStringLiteral("before"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("chosen.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        QVERIFY(size == 0 || file.resize(size));
        file.close();
        FileDialogs dialogs(file.fileName());
        w.click("btnOpen");
        QCOMPARE(w.sourceText(), text);
        const auto *bar = w.child<QStatusBar>("Bar");
        QCOMPARE(bar->currentMessage(), message);
        QCOMPARE(w.reports, report.isEmpty() ? QStringList() : QStringList{report.arg(file.fileName())});
        // The note is about the text as read, and goes with the first change.
        w.main->sourcePane()->insertPlainText(QStringLiteral("x"));
        // Typing one character must clear the encoding note.
        QCOMPARE(bar->currentMessage(), QString());
    }

    // A cancelled dialog (empty name) and each refused name must leave the loaded markup as it
    // was.
    void open_cancelledMissingOrNotAFileChangesNoText()
    {
        MainWindowFixture w;
        const QString before = QStringLiteral("<div>before</div>");
        w.main->sourcePane()->LoadHTMLSource(before);
        {
            FileDialogs cancelled{QString()};
            w.click("btnOpen");
        }
        QCOMPARE(w.main->sourcePane()->GetHTMLSource(), before);
        QVERIFY(w.reports.isEmpty());
        QTemporaryDir dir;
        // Opening a pipe for reading would wait for a writer that never comes.
        const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
        // Makes a named pipe readable and writable by its owner only; the test fails if it cannot
        // be made.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // A device would give without end, and a file under /proc that says it
        // is empty would give gigabytes. Each refusal is reported, naming the file.
        const QString notText =
            QStringLiteral(" is a folder, a device or a pipe, not a text file. Choose a text file.");
        // Each pair is a chosen name and the one exact report that choosing it must give.
        const std::pair<QString, QString> refused[] = {
            {QStringLiteral("/no/such/file.txt"),
             QStringLiteral(
                 "Unable to open /no/such/file.txt: it does not exist, or you may not read it. Check the "
                 "name and the file's permissions.")},
            {pipe, pipe + notText},
            {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero") + notText},
            {QStringLiteral("/proc/self/pagemap"),
             QStringLiteral(
                 "Unable to read /proc/self/pagemap: the system failed while reading it. Copy it to a "
                 "local folder and open the copy.")},
        };
        // Reports are cleared before each click so each name is compared against its own report
        // alone.
        for (const auto &[name, report] : refused) {
            FileDialogs chosen(name);
            w.reports.clear();
            w.click("btnOpen");
            QCOMPARE(w.main->sourcePane()->GetHTMLSource(), before);
            QCOMPARE(w.reports, QStringList{report});
        }
    }

    void dialogs_startInTheFolderLastUsed()
    {
        // A home of the test's own, whose documents folder is the standard one.
        QTemporaryDir home;
        // The previous values are saved so the scope guard can put them back when the slot ends; a
        // null XDG_CONFIG_HOME means it was unset, so it is unset again rather than set empty.
        const QByteArray previousHome = qgetenv("HOME");
        const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", previousHome);
            if (previousConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", previousConfig);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        // With XDG_CONFIG_HOME unset, HOME alone decides the standard folders.
        qunsetenv("XDG_CONFIG_HOME");
        // This Documents folder is the one expected before any folder has been used.
        const QString documents = home.filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documents));

        MainWindowFixture w;
        QTemporaryDir a;
        QTemporaryDir b;
        const QString letter = a.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(letter, "text"));
        {
            // The first Open starts in Documents; after choosing a's letter, both the next Open
            // and the Save start in a, so one last folder is shared by both.
            FileDialogs dialogs(letter);
            w.click("btnOpen");
            w.click("btnOpen");
            w.click("btnSave");
            QCOMPARE(dialogs.requests.size(), 3);
            QCOMPARE(dialogs.requests[0].folder, documents);
            QCOMPARE(dialogs.requests[1].folder, a.path());
            QCOMPARE(dialogs.requests[2].folder, a.path());
        }
        // The folder is kept as LastFolder in the settings file, so it outlasts the window.
        QVERIFY(w.folder.readSettings().contains(QByteArray("LastFolder=" + QFile::encodeName(a.path()))));
        {
            // Saved elsewhere, that folder is the next one; cancelled, nothing changes.
            FileDialogs saved(b.filePath(QStringLiteral("page.html")));
            w.click("btnSave");
        }
        {
            // The earlier Save into b made b the last folder, and two cancelled Opens leave it so.
            FileDialogs cancelled{QString()};
            w.click("btnOpen");
            w.click("btnOpen");
            QCOMPARE(cancelled.requests.size(), 2);
            QCOMPARE(cancelled.requests[0].folder, b.path());
            QCOMPARE(cancelled.requests[1].folder, b.path());
        }
        // A folder that has gone since, or a name that is not a folder's, is not used.
        for (const QByteArray &last : {QByteArray(QFile::encodeName(b.path()) + "/gone"),
                                       QByteArray("relative/folder"), QFile::encodeName(letter)}) {
            // Each bad value, a missing subfolder, a relative path and a file's path, is written
            // as the only setting; the dialog then starts in Documents.
            w.folder.writeSettings("[General]\nLastFolder=" + last + "\n");
            FileDialogs cancelled{QString()};
            w.click("btnOpen");
            QCOMPARE(cancelled.requests.size(), 1);
            QCOMPARE(cancelled.requests[0].folder, documents);
        }
    }

    void save_writesTheMarkup()
    {
        MainWindowFixture w;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        FileDialogs dialogs(path);
        w.click("btnSave2");
        // With nothing to save, the Save button asks for no file name.
        QCOMPARE(dialogs.requests.size(), 0); // empty pane: no dialog

        // The reply's text holds a bold tag, an entity and a backslash escape; the expected result
        // text shows them read as & and =.
        w.service.enqueue(
            FakeService::json(R"({"sentences":[{"trans":"좋은 아침 <b>\u0026amp;</b> \\u003d"}]})"));
        w.translate(QStringLiteral("Good morning"));
        w.click("btnSave2");
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].filter, QStringLiteral("HTML files (*.html *.htm)"));
        QCOMPARE(dialogs.requests[0].defaultSuffix, QStringLiteral("html"));
        QVERIFY(dialogs.requests[0].kind == FileDialogRequest::Kind::Save);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray markup = saved.readAll();
        // The saved page must declare UTF-8, checked without regard to case, so the Korean reads
        // back as written.
        QVERIFY(markup.toLower().contains("charset") && markup.toLower().contains("utf-8"));
        // What a browser shows of the file is the pane's text.
        QTextDocument page;
        // Read back through QTextDocument, the page's plain text must equal the result pane's.
        page.setHtml(QString::fromUtf8(markup));
        QCOMPARE(page.toPlainText(), w.main->resultPane()->document()->toPlainText());
        QCOMPARE(w.resultText(), QStringLiteral("좋은 아침 & ="));

        w.main->sourcePane()->setPlainText(QStringLiteral("source text"));
        FileDialogs sourceDialogs(dir.filePath(QStringLiteral("source.html")));
        // Saving the source pane writes a page whose plain text is what was typed there.
        w.click("btnSave");
        QFile source(dir.filePath(QStringLiteral("source.html")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        page.setHtml(QString::fromUtf8(source.readAll()));
        QCOMPARE(page.toPlainText(), QStringLiteral("source text"));

        // After a paste the page holds the pasted text, not the markup loaded before it.
        w.click("btnCopy");
        // Once the source text is pasted into the result pane, that pane's saved page holds the
        // source text, not the translation.
        w.click("btnPaste2");
        FileDialogs pastedDialogs(dir.filePath(QStringLiteral("pasted.html")));
        w.click("btnSave2");
        QFile pasted(dir.filePath(QStringLiteral("pasted.html")));
        QVERIFY(pasted.open(QIODevice::ReadOnly));
        page.setHtml(QString::fromUtf8(pasted.readAll()));
        QCOMPARE(page.toPlainText(), QStringLiteral("source text"));
    }

    void save_failureIsReported()
    {
        MainWindowFixture w;
        QTemporaryDir dir;
        // A folder named like the chosen file cannot be written as a file, so the save must fail.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.html"))));
        FileDialogs dialogs(dir.filePath(QStringLiteral("folder.html")));
        w.main->sourcePane()->setPlainText(QStringLiteral("text"));
        w.click("btnSave");
        // The failure gives exactly one report, whose start names the write.
        QCOMPARE(w.reports.size(), 1);
        QVERIFY(w.reports[0].startsWith(QStringLiteral("Unable to write to ")));
    }

    void print_resultPaneToPdf()
    {
        MainWindowFixture w;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("result.pdf"));
        int dialogs = 0;
        // For this scope the print dialog is replaced: it counts its calls, sends the printer's
        // output to a PDF in the temporary folder and returns true as if accepted.
        const SurroundingsScope printToPdf([&](Surroundings &surroundings) {
            surroundings.printDialog = [&](QPrinter &printer) {
                ++dialogs;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return true;
            };
        });
        // Printing, too, reads no file that the result's markup names.
        const QString probe = dir.filePath(QStringLiteral("probe"));
        // The image's source names the watched probe, so any attempt to load it while printing
        // would be recorded.
        OpenWatch watch(probe);
        w.main->resultPane()->LoadHTMLSource(
            QStringLiteral("<div>번역 결과 to print</div><img src=\"%1\">").arg(probe));
        w.click("btnPrint");
        QCOMPARE(dialogs, 1);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with the %PDF header, so the printer wrote there.
        QVERIFY(file.readAll().startsWith("%PDF"));
        QVERIFY(!watch.wasOpened());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each slot; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPaneFiles)
#include "tst_pane_files.moc"
