/*
 * Drives the main window's Translation command end to end through a fixture window and a fake
 * translation service. The tests check which request is sent, and what the result pane, the
 * clipboard and the remembered last source and result hold afterwards. They also cover failures, a
 * missing resource library and blank input. Each test builds its own window, sometimes from an
 * initial settings text, queues the service's replies before calling translate, and then reads the
 * fixture's request count, last request and collected error reports. A final data-driven test
 * calls TrimBlanks directly.
 */
#include "application.h"
#include "application_title.h"
#include "error_report.h"
#include "fake_service.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "main_window_fixture.h"
#include "maker_info.h"
#include "not_a_file.h"
#include "open_watch.h"
#include "params.h"
#include "program_folder.h"
#include "translation_client.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <memory>

#include <sys/resource.h>

using namespace wendrake;

using Window = MainWindowFixture;

// The Translation command: what it sends, what it shows, and how it fails.
class TestTranslationCommand final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Blank input in two forms: a null string, and a string made only of spaces, tabs and both
    // kinds of line break.
    void blankSource_sendsNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks, tabs and line breaks") << QStringLiteral("  \t\n \r\n ");
    }

    // Blank input must not reach the service or replace the earlier result, yet focus still moves
    // to the result pane as it does after a real translation.
    void blankSource_sendsNothing()
    {
        QFETCH(QString, source);
        Window w;
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<div>earlier</div>"));
        w.main->sourcePane()->setFocus();
        w.translate(source);
        QCOMPARE(w.service.requestCount(), 0);
        // lastSource stays empty, so a blank command is not remembered as the last source.
        QCOMPARE(w.main->lastSource(), QString());
        QCOMPARE(w.resultText(), QStringLiteral("earlier"));
        // The pane keeps what was typed, except that the CR LF pair comes back as a single line
        // feed; the null source reads back as an empty string.
        QCOMPARE(w.main->sourcePane()->GetPlainText(),
                 source.isEmpty() ? QString() : QStringLiteral("  \t\n \n "));
        QCOMPARE(QApplication::focusWidget(), w.main->resultPane());
        QVERIFY(w.reports.isEmpty());
    }

    // Each row gives the typed source, the trimmed source the window remembers, a fragment
    // expected in the form-encoded request body, the service's raw answer, the plain text shown
    // and the markup inside the result division.
    void translate_success_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("lastSource");
        QTest::addColumn<QByteArray>("sentText");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("result");
        // Leading and trailing blanks are trimmed before sending, and the space between the words
        // goes out as a plus sign.
        QTest::newRow("plain") << QStringLiteral("  Good morning \n") << QStringLiteral("Good morning")
                               << QByteArray("text=Good+morning&") << answerWith(QStringLiteral("좋은 아침"))
                               << QStringLiteral("좋은 아침") << QStringLiteral("좋은 아침");
        // No-break spaces survive trimming, so this source is sent, percent-encoded as its UTF-8
        // bytes.
        QTest::newRow("no-break spaces are not blank")
            << QStringLiteral("\u00a0\u00a0") << QStringLiteral("\u00a0\u00a0")
            << QByteArray("text=%C2%A0%C2%A0&") << answerWith(QStringLiteral("x")) << QStringLiteral("x")
            << QStringLiteral("x");
        // The answer has two sentences, and the first ends in an escaped CR LF; the sentences are
        // joined, and the break shows as a newline and is stored as <br>.
        QTest::newRow("line break in the translation")
            << QStringLiteral("one. two.") << QStringLiteral("one. two.") << QByteArray("text=one.+two.&")
            << QByteArray(
                   "{'sentences':[{'trans':'\xed\x95\x98\xeb\x82\x98.\\r\\n'},{'trans':'\xeb\x91\x98.'}]}")
            << QStringLiteral("하나.\n둘.") << QStringLiteral("하나.<br>둘.");
    }

    void translate_success()
    {
        QFETCH(QString, source);
        QFETCH(QString, lastSource);
        QFETCH(QByteArray, sentText);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        QFETCH(QString, result);
        // AutoCopy is switched on through the settings text, so each successful result is expected
        // on the clipboard.
        Window w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(answer));
        w.translate(source);
        QCOMPARE(w.service.requestCount(), 1);
        // The check uses contains rather than equality, so only the text field of the request is
        // pinned down.
        QVERIFY(w.service.lastRequest().contains(sentText));
        QCOMPARE(w.main->lastSource(), lastSource);
        QCOMPARE(w.resultText(), shown);
        // The stored markup is Mark followed by one division that holds the result.
        QCOMPARE(w.main->resultPane()->GetHTMLSource(),
                 Mark + QLatin1String("<div>") + result + QLatin1String("</div>"));
        // Shown, not selected: a key pressed next must not replace it.
        QVERIFY(!w.main->resultPane()->textCursor().hasSelection());
        // The clipboard takes the text shown, not the markup behind it.
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        QCOMPARE(w.main->lastResult(), shown);
        QVERIFY(w.reports.isEmpty());
    }

    // An answer with no sentences still counts as success: with AutoCopy on, the clipboard and
    // lastResult are emptied rather than left at the earlier result.
    void translate_emptyAnswerIsSuccess()
    {
        Window w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral("first"))));
        w.translate(QStringLiteral("a"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first"));
        w.service.enqueue(FakeService::json(R"({"sentences":[]})"));
        w.translate(QStringLiteral("b"));
        QCOMPARE(w.main->resultPane()->GetHTMLSource(), Mark + QLatin1String("<div></div>"));
        QCOMPARE(w.resultText(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(w.main->lastResult(), QString());
    }

    void translate_failure_data()
    {
        QTest::addColumn<bool>("autoCopy");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // The reply kinds travel through the data table as ints and are cast back in
        // translate_failure.
        const int send = int(FakeService::Reply::Kind::Send);
        const int closed = int(FakeService::Reply::Kind::CloseWithoutAnswer);
        // A failed translation leaves the buffer as it was.
        QTest::newRow("parse failure, automatic copy on")
            << true << send << QStringLiteral("ERROR: Failed to parse translation results.");
        QTest::newRow("parse failure, automatic copy off")
            << false << send << QStringLiteral("ERROR: Failed to parse translation results.");
        // A reply closed without an answer shows its own message instead of the parse error.
        QTest::newRow("connection closed, automatic copy on")
            << true << closed << QStringLiteral("Internet Connection Closed.");
    }

    void translate_failure()
    {
        QFETCH(bool, autoCopy);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        // The first translation, with AutoCopy on, sets both lastResult and the clipboard to
        // first; the later failure must leave them as they are.
        Window w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral("first"))));
        w.translate(QStringLiteral("a"));
        QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        // Params.AutoCopy is changed after the window is built, so the failing command sees the
        // row's setting and not the one from the settings text.
        Params.AutoCopy = autoCopy;
        // The body is not JSON, so a Send reply fails to parse; with CloseWithoutAnswer the
        // connection closes without any body.
        w.service.enqueue(FakeService::Reply{FakeService::Reply::Kind(kind), "<html>not json</html>"});
        w.translate(QStringLiteral("b"));
        QCOMPARE(w.resultText(), shown);
        QCOMPARE(w.main->resultPane()->GetHTMLSource(),
                 Mark + QLatin1String("<div>") + shown + QLatin1String("</div>"));
        // A failure leaves the clipboard, and what the automatic paste compares it with, alone.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied elsewhere"));
        QCOMPARE(w.main->lastResult(), QStringLiteral("first"));
        QCOMPARE(w.main->sourcePane()->GetPlainText(), QStringLiteral("b"));
        // The source is remembered even though its translation failed.
        QCOMPARE(w.main->lastSource(), QStringLiteral("b"));
        QVERIFY(w.reports.isEmpty());
        // The busy animation is removed once the command ends, whether it failed or not.
        QVERIFY(!w.child<QLabel>("ImgLoad")->movie());
    }

    // Each row's trans is the service's escaped text as it arrives: in the C++ literal, the
    // doubled backslash leaves a single backslash before each u.
    void translate_decodesServiceEscapes_data()
    {
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("shown");
        QTest::newRow("less and greater")
            << QStringLiteral("a \\u0026lt;b\\u0026gt; c") << QStringLiteral("a <b> c");
        QTest::newRow("quotation mark")
            << QStringLiteral("say \\u0026quot;hi\\u0026quot;") << QStringLiteral("say \"hi\"");
        QTest::newRow("ampersand") << QStringLiteral("R\\u0026amp;D") << QStringLiteral("R&D");
        QTest::newRow("equals, upper-case digits")
            << QStringLiteral("x\\u003Dy\\u003dz") << QStringLiteral("x=y=z");
        QTest::newRow("apostrophe") << QStringLiteral("it\\u0026#39;s") << QStringLiteral("it's");
        // Decoding runs only once: the escaped ampersand yields &amp;, which shows as a literal
        // ampersand followed by lt; and never as a less-than sign.
        QTest::newRow("ampersand then lt stays an ampersand")
            << QStringLiteral("\\u0026amp;lt;") << QStringLiteral("&lt;");
        QTest::newRow("many in one word") << QStringLiteral("\\u003d\\u003d\\u003d") << QStringLiteral("===");
        // Markup in the answer is rendered rather than shown as tags: the bold text stays, and the
        // <br> becomes a newline.
        QTest::newRow("markup is rendered")
            << QStringLiteral("<b>bold</b><br>next") << QStringLiteral("bold\nnext");
    }

    void translate_decodesServiceEscapes()
    {
        QFETCH(QString, trans);
        QFETCH(QString, shown);
        Window w;
        w.service.enqueue(FakeService::json(answerWith(trans)));
        w.translate(QStringLiteral("x"));
        QCOMPARE(w.resultText(), shown);
        // The decoding is part of what is shown: no undo brings the escapes back.
        QVERIFY(!w.main->resultPane()->document()->isUndoAvailable());
    }

    // With the resource library missing, the command reports once and sends nothing, yet it still
    // clears the result pane and remembers the source.
    void translate_withoutResourceLibrary_reportsAndSendsNothing()
    {
        Window w(Window::Options{{}, ProgramFolder::ResourceLibrary::Missing});
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<div>earlier</div>"));
        w.translate(QStringLiteral("Hello"));
        QCOMPARE(w.reports, QStringList{QStringLiteral("Resource BAR not found.")});
        QCOMPARE(w.service.requestCount(), 0);
        // The earlier result is gone even though no request was made.
        QCOMPARE(w.resultText(), QString());
        QCOMPARE(w.main->lastSource(), QStringLiteral("Hello"));
        QVERIFY(!w.child<QLabel>("ImgLoad")->movie());
    }

    // The reply is held so that a 10 ms timer can inspect the window while translate is still
    // waiting, which requires translate to keep the event loop running during the request.
    void translate_busyAnimationMovesDuringRequest()
    {
        Window w;
        FakeService::Reply held = FakeService::json(answerWith(QStringLiteral("done")));
        held.held = true;
        w.service.enqueue(held);
        QLabel *image = w.child<QLabel>("ImgLoad");
        bool looked = false;
        // Runs inside the request's wait, once the service holds the request.
        QTimer during;
        QObject::connect(&during, &QTimer::timeout, [&] {
            // Until the request arrives there is nothing to check. The looked flag makes the body
            // run once, which matters because QTRY_VERIFY below spins the event loop and lets the
            // timer fire again inside this lambda.
            if (w.service.requestCount() == 0 || looked)
                return;
            looked = true;
            QVERIFY(image->movie() && image->movie()->state() == QMovie::Running);
            const int first = image->movie()->currentFrameNumber();
            // Waits until the movie shows a different frame, which proves the animation advances
            // while the request is open.
            QTRY_VERIFY(image->movie()->currentFrameNumber() != first);
            // Clicks that arrive during the request (a mnemonic's delayed click) start nothing.
            w.child<QToolButton>("btnClear")->click();
            w.main->helpMenu()->actions().constFirst()->trigger();
            // The held reply is sent only now, after the checks above.
            w.service.release();
        });
        during.start(10);
        w.translate(QStringLiteral("x"));
        during.stop();
        QVERIFY(looked);
        // The click on btnClear was ignored, so the source still holds x.
        QCOMPARE(w.sourceText(), QStringLiteral("x"));
        QCOMPARE(w.service.requestCount(), 1);
        // The help menu's first action opened no dialog while the request was open.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.resultText(), QStringLiteral("done"));
        // After the request, the label holds neither a movie nor a picture.
        QVERIFY(!image->movie());
        QVERIFY(image->pixmap().isNull());
    }

    // The answer names pictures by remote URL, file URL, absolute path and a path relative to the
    // current folder, and adds a link, a script, a table background and a CSS background; none of
    // them may be fetched.
    void translate_markupFromServiceFetchesNothing()
    {
        Window w;
        // A named pipe on the local disk, named in every way markup can name a picture.
        QTemporaryDir folder;
        const QString probe = folder.filePath(QStringLiteral("probe"));
        OpenWatch watch(probe);
        const QString workingFolder = QDir::currentPath();
        // Making the temporary folder current lets the bare name probe resolve to the watched
        // pipe; the scope guard restores the working folder even when a check returns early.
        QDir::setCurrent(folder.path());
        const auto back = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
        const QString port = QString::number(w.service.port());
        w.service.enqueue(FakeService::json(answerWith(
            QStringLiteral(
                "<img src=\"http://127.0.0.1:%1/pixel.png\"><a href=\"http://127.0.0.1:%1/\">link</a>"
                "<script>document.write('x')</script><img src=\"%2\"><img src=\"%3\"><img src=\"probe\">"
                "<table background=\"%3\"><tr><td>cell</td></tr></table>"
                "<p style=\"background-image: url(%3)\">para</p>")
                .arg(port, QUrl::fromLocalFile(probe).toString(), probe))));
        w.translate(QStringLiteral("x"));
        // Laid out and painted now: the pane asks for its pictures while it does.
        w.main->resultPane()->viewport()->grab();
        // Still one request: the pane fetched nothing from the fake service's port, which the
        // picture and the link both point at.
        QCOMPARE(w.service.requestCount(), 1);
        QVERIFY(w.resultText().contains(QStringLiteral("link")));
        // None of the path forms opened the pipe.
        QVERIFY(!watch.wasOpened());
    }

    void translate_enterAndAltT()
    {
        Window w;
        w.main->sourcePane()->setPlainText(QStringLiteral("x"));
        w.child<QRadioButton>("rbEngToChn")->setFocus();
        // Return on a focused radio button triggers the command at once.
        QTest::keyClick(w.child<QRadioButton>("rbEngToChn"), Qt::Key_Return);
        QCOMPARE(w.service.requestCount(), 1);
        // A mnemonic presses its button after a short visible push.
        QTest::keyClick(w.main.get(), Qt::Key_T, Qt::AltModifier);
        // QTRY_COMPARE waits out the delay before the mnemonic's click arrives.
        QTRY_COMPARE(w.service.requestCount(), 2);
        // Enter in the source pane is a line break, not a command.
        w.main->sourcePane()->setFocus();
        QTest::keyClick(w.main->sourcePane(), Qt::Key_Return);
        QCOMPARE(w.service.requestCount(), 2);
    }

    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks and breaks") << QStringLiteral(" \t\r\n a b \n\t") << QStringLiteral("a b");
        // The literal is split into pieces so that the x is not read as part of the \x1f hex
        // escape. C0 controls are trimmed, but DEL (0x7f) stays.
        QTest::newRow("control characters") << QStringLiteral("\x01\x1f"
                                                              "x"
                                                              "\x7f")
                                            << QStringLiteral("x\x7f");
        QTest::newRow("only blanks") << QStringLiteral(" \t\n") << QString();
        // No-break spaces are not blanks, which agrees with the request sent in translate_success.
        QTest::newRow("no-break spaces stay")
            << QStringLiteral("\u00a0\u00a0") << QStringLiteral("\u00a0\u00a0");
    }

    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimBlanks(text), trimmed);
    }
};

QTEST_MAIN(TestTranslationCommand)
#include "tst_translation_command.moc"
