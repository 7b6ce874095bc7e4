/*
 * Gives the main window translations made of crafted markup and checks that each one is shown
 * without hanging, that no file named in it is opened when it is shown, hovered or printed, that
 * Save writes no script or event handlers, and that breaks inserted into long words stay out of
 * the clipboard. Every case queues a JSON answer built by answerWith on the fake service,
 * translates, and then inspects the result pane, the saved file, the clipboard or a watched path.
 * The print and file dialogs are replaced through a SurroundingsScope set inside a brace block
 * around the click that needs it.
 */
#include "main_window_fixture.h"
#include "open_watch.h"
#include "standard_dialogs.h"
#include "surroundings.h"
#include "translation_markup.h"

#include <QHelpEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>

using namespace wendrake;

namespace {

// depth openings of table, row and cell, then x, then depth closings: nestedTables(2) gives
// <table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>.
QString nestedTables(int depth)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("x") +
           QStringLiteral("</td></tr></table>").repeated(depth);
}

} // namespace

// Answers that froze the window or made it read files, as an attacker on
// the network path can send them.
class TestHostileAnswers final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each is shown; the suite's time-out catches a hang. Long paragraphs
    // and lines beyond the most the pane lays out are shown with other
    // blanks, so the shown characters are compared without blanks.
    void isShown_data()
    {
        // trans is the text placed in the answer; shown is the characters expected once newlines
        // and spaces are removed.
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("shown");
        // A line height of 100 000 000 percent with two breaks; only the three letters must
        // remain.
        QTest::newRow("huge line height")
            << QStringLiteral("<p style=\"line-height:100000000%\">a<br>b<br>c</p>") << QStringLiteral("abc");
        QTest::newRow("tables nested 22 deep") << nestedTables(22) << QStringLiteral("x");
        QTest::newRow("tables nested 200 deep") << nestedTables(200) << QStringLiteral("x");
        // 30 000 division tags that are never closed.
        QTest::newRow("30 000 nested divisions")
            << QStringLiteral("<div>").repeated(30000) + QStringLiteral("x") << QStringLiteral("x");
        const QString word(100000, u'a');
        QTest::newRow("a word of 100 000 letters") << word << word;
        // 8 * 1024 * 1024 = 8 388 608 letters with no blank to break at.
        const QString longWord(8 * 1024 * 1024, u'b');
        QTest::newRow("a word of 8 MB") << longWord << longWord;
        QTest::newRow("260 000 escapes back to back")
            << QStringLiteral("\\u003d").repeated(260000) << QString(260000, u'=');
        // Unclosed paragraphs, each holding one x, so 3 000 000 x's are expected after the
        // newlines between them are removed.
        QTest::newRow("3 M paragraphs") << QStringLiteral("<p>x").repeated(3000000) << QString(3000000, u'x');
        QTest::newRow("2 M table cells")
            << QStringLiteral("<td>x").repeated(2000000) << QString(2000000, u'x');
        QTest::newRow("1.4 M spans") << QStringLiteral("<span>x").repeated(1400000) << QString(1400000, u'x');
    }

    void isShown()
    {
        QFETCH(QString, trans);
        QFETCH(QString, shown);
        MainWindowFixture w;
        w.service.enqueue(FakeService::json(answerWith(trans)));
        w.translate(QStringLiteral("x"));
        // The repaint forces layout and painting to happen now, so a hang in either happens inside
        // the test.
        w.main->resultPane()->repaint();
        QString text = w.resultText();
        // For example "a\nb\nc" becomes "abc", which matches the line-height row.
        text.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QCOMPARE(text, shown);
        QVERIFY(w.reports.isEmpty());
        // And the window goes on working.
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral("다음"))));
        w.click("btnTranslate");
        QCOMPARE(w.resultText(), QStringLiteral("다음"));
    }

    // Shown, hovered and printed, the answer reads no file it names.
    void readsNoFile_data()
    {
        QTest::addColumn<QString>("trans"); // %1: the watched pipe
        // The title is tooltip text holding image markup; rendered as rich text it could load %1.
        QTest::newRow("title") << QStringLiteral("<span title=\"<img src='%1'>\">hover here</span>");
        // Both a plain path and a file URL, in case only one form is filtered.
        QTest::newRow("src") << QStringLiteral("hover here<img src=\"%1\"><img src=\"file://%1\">");
        QTest::newRow("href") << QStringLiteral("<a href=\"%1\" title=\"<a href='%1'>x</a>\">hover here</a>");
        QTest::newRow("background") << QStringLiteral(
            "<table background=\"%1\"><tr><td>hover here</td></tr></table>");
        // The url() appears both in a style attribute and in a style sheet element.
        QTest::newRow("CSS url()") << QStringLiteral("<p style=\"background-image: url(%1)\">hover here</p>"
                                                     "<style>p { background: url(%1) }</style>");
    }

    void readsNoFile()
    {
        QFETCH(QString, trans);
        MainWindowFixture w;
        QTemporaryDir dir;
        // The probe lies inside a temporary directory; watch.wasOpened is checked only after
        // showing, hovering and printing have all run.
        const QString probe = dir.filePath(QStringLiteral("probe"));
        OpenWatch watch(probe);
        w.service.enqueue(FakeService::json(answerWith(trans.arg(probe))));
        w.translate(QStringLiteral("x"));
        TProfDHTMLEdit2 *pane = w.main->resultPane();
        pane->repaint();
        QCOMPARE(w.resultText(), QStringLiteral("hover here"));

        // Eight pixels right of the cursor at the document's start lands on the first letters of
        // "hover here"; the ToolTip event is sent straight to the viewport, as a hover would be.
        const QPoint onText = pane->cursorRect(QTextCursor(pane->document())).center() + QPoint(8, 0);
        QHelpEvent hover(QEvent::ToolTip, onText, pane->viewport()->mapToGlobal(onText));
        QApplication::sendEvent(pane->viewport(), &hover);
        // No tooltip appears at all, so the title markup is never rendered.
        QVERIFY(!QToolTip::isVisible());

        {
            const SurroundingsScope printToPdf([&](Surroundings &surroundings) {
                // Returning true stands for an accepted print dialog, and the printer is set to
                // write a PDF into the temporary directory, so printing runs without any window.
                surroundings.printDialog = [&](QPrinter &printer) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(dir.filePath(QStringLiteral("result.pdf")));
                    return true;
                };
            });
            w.click("btnPrint");
        }
        // The PDF exists, so printing really ran before the watch is checked.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("result.pdf"))));
        QVERIFY(!watch.wasOpened());
    }

    // What Save writes is what the pane shows: nothing a browser would run.
    void saveHoldsNoActiveContent()
    {
        MainWindowFixture w;
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral(
            "<script>alert(1)</script><img src=x onerror=\"alert(2)\"><b onmouseover=alert(3)>bold</b>"
            "<iframe src=\"http://127.0.0.1/\"></iframe><SCRIPT SRC=//x></SCRIPT>\\u0026lt;script\\u0026gt; "
            "text"))));
        w.translate(QStringLiteral("x"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        {
            const SurroundingsScope saveTo([&](Surroundings &surroundings) {
                // The dialog is answered with path whatever the request asks, so Save writes
                // there.
                surroundings.fileDialog = [&](const FileDialogRequest &) { return path; };
            });
            w.click("btnSave2");
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString markup = QString::fromUtf8(saved.readAll());
        QVERIFY2(!markup.contains(QLatin1String("<script"), Qt::CaseInsensitive), qPrintable(markup));
        QVERIFY2(!markup.contains(QLatin1String("<iframe"), Qt::CaseInsensitive), qPrintable(markup));
        // Any tag carrying an attribute "on" plus letters followed by "=", such as onerror= or
        // onmouseover=, fails the test.
        QVERIFY2(!markup.contains(QRegularExpression(QStringLiteral("<[^>]*\\son[a-z]+\\s*="),
                                                     QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(markup));
        QTextDocument page;
        page.setHtml(markup);
        // Loaded back, the saved page reads exactly like the pane, so nothing was lost or added by
        // saving.
        QCOMPARE(page.toPlainText(), QStringLiteral("bold<script> text"));
        QCOMPARE(w.resultText(), QStringLiteral("bold<script> text"));
    }

    // Copied text carries no breaks that were put into long words.
    void longWordCopiesWhole()
    {
        MainWindowFixture w;
        // Five times the longest run the pane keeps unbroken, so breaks must be inserted into the
        // word.
        const QString word(5 * LongestUnbrokenRun, u'a');
        w.service.enqueue(FakeService::json(answerWith(word)));
        w.translate(QStringLiteral("x"));
        // The raw document holds InsertedBreak characters, which proves the breaks exist before
        // the copy.
        QVERIFY(w.main->resultPane()->document()->toRawText().contains(QChar(InsertedBreak)));
        w.click("btnCopy2");
        // The clipboard gets the word exactly as it came, with every inserted break removed.
        QCOMPARE(QGuiApplication::clipboard()->text(), word);
    }
};

// QTEST_MAIN makes the full application the window, printing and clipboard need.
QTEST_MAIN(TestHostileAnswers)
#include "tst_hostile_answers.moc"
