/*
 * Drives the main window through its pane buttons, help menu and forms, and checks what each
 * command leaves in the panes, on the system clipboard, in the settings file, in the status bar
 * and among the reported messages. Each test builds a MainWindowFixture, whose members give the
 * window, a fake translation service, the settings folder and the collected reports. File dialogs,
 * the print dialog and URL opening are replaced for the life of a SurroundingsScope by lambdas
 * that record each request and return a canned answer. Data-driven tests pair an X_data slot that
 * adds named rows with a body that fetches them by column name, so names and types must match in
 * both. Modal forms are answered with whenModal, whose callback is registered before the action
 * that opens the form in each use here.
 */
#include "frm_About.h"
#include "frm_Options.h"
#include "ini_access.h"
#include "main_window_fixture.h"
#include "open_watch.h"
#include "params.h"
#include "standard_dialogs.h"
#include "surroundings.h"
#include "when_modal.h"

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

namespace {

// The content-type mark as a QString, so tests can check where it sits in a pane's HTML source:
// after a swap it comes before the div, after opening a file it comes at the end.
const QString Mark = QLatin1String(ContentTypeMark);

// Receives what the program hands to the desktop's URL handler.
struct UrlCatcher
{
    // Every URL handed over, in the order the actions ran; the help menu test indexes it.
    QList<QUrl> urls;
    // While this scope lives, openUrl appends to urls instead of reaching the desktop; the lambda
    // holds this, so the catcher is used in place and outlives the triggers it watches.
    SurroundingsScope surroundings{[this](Surroundings &surroundings) {
        surroundings.openUrl = [this](const QUrl &url) { urls.append(url); };
    }};
};

// True only when the file opened and every byte was written, a short write counting as failure;
// callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Answers the file dialogs for the test, and remembers what they were asked.
struct FileDialogs
{
    // Every dialog, open or save, gets the same answer; an empty QString stands for a cancelled
    // dialog, which the tests that pass QString() rely on.
    explicit FileDialogs(const QString &answer)
        : surroundings([this, answer](Surroundings &surroundings) {
              surroundings.fileDialog = [this, answer](const FileDialogRequest &request) {
                  requests.append(request);
                  return answer;
              };
          })
    {
    }
    // One entry per dialog shown, in order, so tests can check filter, default suffix, kind and
    // starting folder.
    QList<FileDialogRequest> requests;
    // Declared after requests, so requests is constructed before and destroyed after the scope
    // whose lambda appends to it.
    SurroundingsScope surroundings;
};

// What the clipboard holds before the main window becomes active again.
enum class Clipboard {
    // Nothing is put on the clipboard before the return.
    Empty,
    Picture,
    CopiedElsewhere,
    // The automatic copy left the translation "Result" there.
    TranslationResult,
    CopiedFromResultPane,
    // The pane copy "result" matches the translated "Result" except for case.
    ResultInOtherCase,
    // Copied from the result pane, then pasted back into it with btnPaste2.
    PastedIntoResultPane,
    // Pasted into the source on an earlier return, then replaced by the text "mine" standing for
    // the user's edits.
    PastedBeforeThenEdited,
    // " typed\n" was pasted automatically, then sent trimmed to "typed".
    SentWithBlanksAround
};

// How a text comes into a pane.
enum class Arrival { Typed, CtrlV, PasteButton, Opened, Translated, Swapped };

// How the main window becomes active again.
enum class Back {
    FromProgram,
    // Another top-level widget of this program was active, with no application state change.
    FromOwnWindow,
    // The file dialog makes the application inactive, and it becomes active again after btnOpen
    // has loaded the file.
    FromDesktopFileDialog,
    FromDesktopFileDialogThenProgram,
    FromAboutForm
};

} // namespace

// Qt Test runs each private slot as a test; a slot named X_data supplies the rows for the slot X.
class TestPaneCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyAndPaste_goThroughTheSystemClipboard()
    {
        MainWindowFixture w;
        QClipboard *clipboard = QGuiApplication::clipboard();
        w.main->sourcePane()->setPlainText(QStringLiteral("안녕\nworld"));
        // The result pane holds markup, so copying it must give the words alone.
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<div>a <b>result</b></div>"));
        // Copied here, any other program reads it as plain text.
        w.click("btnCopy");
        QCOMPARE(clipboard->text(), QStringLiteral("안녕\nworld"));
        w.click("btnCopy2");
        QCOMPARE(clipboard->text(), QStringLiteral("a result"));
        // Only plain text goes on the clipboard, with no HTML flavour that another program could
        // prefer.
        QVERIFY(!clipboard->mimeData()->hasHtml());

        // Copied elsewhere, pasted here.
        clipboard->setText(QStringLiteral("copied elsewhere"));
        w.click("btnPaste");
        QCOMPARE(w.sourceText(), QStringLiteral("copied elsewhere"));
        // A paste also records the text as lastSource, the same way for each pane.
        QCOMPARE(w.main->lastSource(), QStringLiteral("copied elsewhere"));
        clipboard->setText(QStringLiteral("into the result"));
        w.click("btnPaste2");
        QCOMPARE(w.resultText(), QStringLiteral("into the result"));
        QCOMPARE(w.main->lastResult(), QStringLiteral("into the result"));

        // Copying an empty pane empties the clipboard; a clipboard without
        // text, empty or holding a picture, empties no pane.
        w.click("btnClear2");
        // Copying the cleared result pane leaves the clipboard with no text, which the first pass
        // below relies on.
        w.click("btnCopy2");
        QCOMPARE(clipboard->text(), QString());
        // setMimeData hands ownership of the object to the clipboard, so it is not deleted here.
        auto *picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        // The first pass keeps the clipboard emptied by the copy above, the second puts a 4x4
        // picture with no text there; in both, pasting into either pane must leave it as it was.
        for (QMimeData *data : {static_cast<QMimeData *>(nullptr), picture}) {
            if (data)
                clipboard->setMimeData(data);
            w.click("btnPaste");
            // Refilled before each pass, so a paste that emptied the result pane would show in the
            // check.
            w.main->resultPane()->setPlainText(QStringLiteral("kept"));
            w.click("btnPaste2");
            QCOMPARE(w.sourceText(), QStringLiteral("copied elsewhere"));
            QCOMPARE(w.resultText(), QStringLiteral("kept"));
        }
    }

    // Each row is a "trans" value the fake service returns; its markup puts a red bold R into the
    // result pane, at the end of the text in one row and at its start in the other.
    void plainTextCommands_leaveNoFormattingBehind_data()
    {
        QTest::addColumn<QString>("trans");
        QTest::newRow("markup last, escape decoded")
            << QStringLiteral("a\\u003db <font color=red><b>R</b></font>");
        QTest::newRow("markup first") << QStringLiteral("<font color=red><b>R</b></font> x");
    }

    void plainTextCommands_leaveNoFormattingBehind()
    {
        QFETCH(QString, trans);
        MainWindowFixture w;
        QString escaped = trans;
        // A double quote would end the JSON string early, so each is escaped with a backslash
        // before the text is put into it.
        escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
        w.service.enqueue(
            FakeService::json(QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(escaped).toUtf8()));
        w.translate(QStringLiteral("x"));
        QVERIFY(w.resultText().contains(QLatin1Char('R')));
        // Walks every fragment of every block in the result pane and fails, naming the check and
        // the fragment's text, if any run is still red or bold.
        const auto plain = [&](const QString &what) {
            for (QTextBlock block = w.main->resultPane()->document()->begin(); block.isValid();
                 block = block.next()) {
                for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                    const QTextCharFormat format = fragment.fragment().charFormat();
                    QVERIFY2(format.foreground().color() != QColor(Qt::red) &&
                                 format.fontWeight() != QFont::Bold,
                             qPrintable(what + QLatin1String(": ") + fragment.fragment().text()));
                }
            }
        };
        // The cursor after the formatted text, where a click puts it.
        QTextCursor end = w.main->resultPane()->textCursor();
        // At End the cursor takes the char format of the red bold run before it, so text inserted
        // there would be red and bold unless the command sets a plain format.
        end.movePosition(QTextCursor::End);
        w.main->resultPane()->setTextCursor(end);
        // Pasted text is plain text.
        w.main->sourcePane()->setPlainText(QStringLiteral("pasted"));
        // btnCopy puts the source text on the clipboard, and btnPaste2 inserts it into the result
        // pane in place of the translation.
        w.click("btnCopy");
        w.click("btnPaste2");
        QCOMPARE(w.resultText(), QStringLiteral("pasted"));
        plain(QStringLiteral("paste"));
        // So is what is typed after a clear.
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<b>bold</b>"));
        // The same cursor is reused; moved to End again it sits after the bold word just loaded,
        // so Clear has bold formatting to drop.
        end.movePosition(QTextCursor::End);
        w.main->resultPane()->setTextCursor(end);
        w.click("btnClear2");
        w.main->resultPane()->setFocus();
        // Typed characters take the cursor's current format, so plain typed text shows Clear left
        // no bold behind.
        QTest::keyClicks(w.main->resultPane(), QStringLiteral("typed"));
        QCOMPARE(w.resultText(), QStringLiteral("typed"));
        plain(QStringLiteral("typed"));
    }

    // Six arrival ways crossed with an empty pane and a pane holding 30pt Courier text, twelve
    // rows in all; the enum travels as int.
    void panes_showOneFontHoweverTheTextArrived_data()
    {
        QTest::addColumn<QString>("before"); // markup the pane held
        QTest::addColumn<int>("arrival");
        const QString big = QStringLiteral("<div style=\"font-size:30pt; font-family:Courier\">big</div>");
        // Structured bindings over a list of pairs give each row name and the markup the pane
        // starts with.
        for (const auto &[name, before] : {std::pair{"empty", QString()}, std::pair{"big text", big}}) {
            QTest::addRow("typed, pane %s", name) << before << int(Arrival::Typed);
            QTest::addRow("Ctrl+V of formatted text, pane %s", name) << before << int(Arrival::CtrlV);
            QTest::addRow("paste button, pane %s", name) << before << int(Arrival::PasteButton);
            QTest::addRow("opened from a file, pane %s", name) << before << int(Arrival::Opened);
            QTest::addRow("translated, pane %s", name) << before << int(Arrival::Translated);
            QTest::addRow("swapped, pane %s", name) << before << int(Arrival::Swapped);
        }
    }

    void panes_showOneFontHoweverTheTextArrived()
    {
        QFETCH(QString, before);
        QFETCH(int, arrival);
        MainWindowFixture w;
        QTemporaryDir dir;
        const QString letter = dir.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(letter, "from the file"));
        // Every file dialog answers with the letter, so btnOpen loads "from the file".
        FileDialogs dialogs(letter);
        TProfDHTMLEdit2 *pane =
            Arrival(arrival) == Arrival::Translated ? w.main->resultPane() : w.main->sourcePane();
        pane->LoadHTMLSource(before);
        // The clipboard holds both a 40px Courier HTML flavour and plain text, so a paste that
        // took the HTML would bring in a foreign font.
        auto *formatted = new QMimeData;
        formatted->setHtml(
            QStringLiteral("<span style=\"font-size:40px; font-family:Courier\">pasted</span>"));
        formatted->setText(QStringLiteral("pasted"));
        QGuiApplication::clipboard()->setMimeData(formatted);
        pane->setFocus();
        switch (Arrival(arrival)) {
        case Arrival::Typed:
            // Selecting all first makes the typed text replace the old markup instead of joining
            // it.
            pane->selectAll();
            QTest::keyClicks(pane, QStringLiteral("typed"));
            break;
        case Arrival::CtrlV:
            pane->selectAll();
            QTest::keySequence(pane, QKeySequence::Paste);
            // Ctrl+V went to the focused source pane and replaced the selection with the
            // clipboard's text.
            QCOMPARE(w.sourceText(), QStringLiteral("pasted"));
            break;
        case Arrival::PasteButton:
            w.click("btnPaste");
            break;
        case Arrival::Opened:
            w.click("btnOpen");
            break;
        case Arrival::Translated:
            // One canned reply; the translation takes it from the queue.
            w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"번역"}]})"));
            w.translate(QStringLiteral("x"));
            break;
        case Arrival::Swapped:
            // Swap moves this text into the source pane.
            w.main->resultPane()->setPlainText(QStringLiteral("swapped"));
            w.click("btnSwap");
            break;
        }
        // Guards against passing vacuously: an empty pane has no fragments to check.
        QVERIFY(!pane->GetPlainText().isEmpty());
        // The pane's own widget font is what every fragment must come out as.
        const QFontInfo expected(pane->font());
        for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                // A fragment's format may leave family or size unset; resolving against the
                // document's default font fills those in, so only explicit overrides can differ.
                const QFontInfo shown(
                    fragment.fragment().charFormat().font().resolve(pane->document()->defaultFont()));
                // Family and pixel size are the two properties the starting and pasted markup both
                // set.
                QVERIFY2(shown.family() == expected.family() && shown.pixelSize() == expected.pixelSize(),
                         qPrintable(fragment.fragment().text() + QLatin1String(": ") + shown.family() +
                                    QLatin1Char(' ') + QString::number(shown.pixelSize())));
            }
        }
    }

    // With Tag set to 2 on the three shared buttons, none of them acts: the source keeps its text
    // and the clipboard keeps its own.
    void sharedCommands_otherTagsDoNothing()
    {
        MainWindowFixture w;
        w.main->sourcePane()->setPlainText(QStringLiteral("kept"));
        QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
        for (const char *button : {"btnCopy", "btnClear", "btnPaste"})
            w.child<QToolButton>(button)->setProperty("Tag", 2);
        w.click("btnClear");
        w.click("btnCopy");
        w.click("btnPaste");
        QCOMPARE(w.sourceText(), QStringLiteral("kept"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    }

    void automaticPaste_data()
    {
        // on is the AutoPaste setting; clipboard and back carry the enums as int; source is the
        // text expected in the source pane at the end.
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("clipboard");
        QTest::addColumn<int>("back");
        QTest::addColumn<QString>("source");
        QTest::newRow("an empty clipboard never wipes the source")
            << true << int(Clipboard::Empty) << int(Back::FromProgram) << QStringLiteral("mine");
        QTest::newRow("nor does a picture")
            << true << int(Clipboard::Picture) << int(Back::FromProgram) << QStringLiteral("mine");
        QTest::newRow("a text copied in another program is pasted")
            << true << int(Clipboard::CopiedElsewhere) << int(Back::FromProgram)
            << QStringLiteral("elsewhere");
        // The text the automatic copy took from the translation is not pasted back over the
        // source.
        QTest::newRow("the result the automatic copy took is not pasted back")
            << true << int(Clipboard::TranslationResult) << int(Back::FromProgram) << QStringLiteral("mine");
        QTest::newRow("a text copied from a pane is pasted")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromProgram)
            << QStringLiteral("copied");
        // The comparison with the result is case-sensitive, so "result" counts as a new copy.
        QTest::newRow("a copy differing from the result only in case is pasted")
            << true << int(Clipboard::ResultInOtherCase) << int(Back::FromProgram)
            << QStringLiteral("result");
        QTest::newRow("a text pasted into the result pane is not pasted")
            << true << int(Clipboard::PastedIntoResultPane) << int(Back::FromProgram)
            << QStringLiteral("mine");
        QTest::newRow("a text pasted before is not pasted again over the user's edits")
            << true << int(Clipboard::PastedBeforeThenEdited) << int(Back::FromProgram)
            << QStringLiteral("mine");
        QTest::newRow("nor is the source the translation sent, blanks around it aside")
            << true << int(Clipboard::SentWithBlanksAround) << int(Back::FromProgram)
            << QStringLiteral("mine");
        // A file or print dialog or a message box is not a form: an opened file would be lost.
        QTest::newRow("not on return from a window that is no form")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromOwnWindow)
            << QStringLiteral("mine");
        QTest::newRow("not on return from the desktop's own file dialog")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromDesktopFileDialog)
            << QStringLiteral("from the file");
        // A return from the desktop's dialog suppresses only that one return; the next return from
        // another program pastes as usual.
        QTest::newRow("again on the next return from another program after that")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromDesktopFileDialogThenProgram)
            << QStringLiteral("copied");
        QTest::newRow("on return from the About form")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromAboutForm)
            << QStringLiteral("copied");
        // With AutoPaste off, even text copied in another program leaves the source alone.
        QTest::newRow("off: nothing")
            << false << int(Clipboard::CopiedElsewhere) << int(Back::FromProgram) << QStringLiteral("mine");
    }

    void automaticPaste()
    {
        QFETCH(bool, on);
        QFETCH(int, clipboard);
        QFETCH(int, back);
        QFETCH(QString, source);
        // AutoCopy is on for every row, so each translation leaves its result on the clipboard;
        // AutoPaste follows the row.
        MainWindowFixture w(QByteArray("[General]\nAutoCopy=1\nAutoPaste=") + (on ? "1" : "0") + "\n");
        // Back from another program.
        const auto comeBack = [] {
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        };
        const auto copyFromResultPane = [&w](const QString &text) {
            w.main->resultPane()->setPlainText(text);
            w.click("btnCopy2");
        };
        const auto translate = [&w] {
            w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"Result"}]})"));
            w.translate(QStringLiteral("typed"));
            // Confirms the automatic copy happened, since the rows that translate depend on the
            // clipboard holding "Result".
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Result"));
        };
        switch (Clipboard(clipboard)) {
        case Clipboard::Empty:
            break;
        case Clipboard::Picture: {
            auto *picture = new QMimeData;
            picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
            QGuiApplication::clipboard()->setMimeData(picture);
            break;
        }
        case Clipboard::CopiedElsewhere:
            QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
            break;
        case Clipboard::TranslationResult:
            translate();
            break;
        case Clipboard::CopiedFromResultPane:
            copyFromResultPane(QStringLiteral("copied"));
            break;
        case Clipboard::ResultInOtherCase:
            translate();
            copyFromResultPane(QStringLiteral("result"));
            break;
        case Clipboard::PastedIntoResultPane:
            copyFromResultPane(QStringLiteral("copied"));
            w.click("btnPaste2");
            break;
        case Clipboard::PastedBeforeThenEdited:
            QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
            // This earlier return pastes "elsewhere"; the source is then set to "mine" below,
            // standing for the user's edits, before the return under test.
            comeBack();
            QCOMPARE(w.sourceText(), QStringLiteral("elsewhere"));
            break;
        case Clipboard::SentWithBlanksAround:
            // Turning AutoCopy off keeps the translation from replacing " typed\n" on the
            // clipboard, so the later return sees the very text that was sent.
            Params.AutoCopy = false;
            QGuiApplication::clipboard()->setText(QStringLiteral(" typed\n"));
            comeBack();
            w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"Result"}]})"));
            w.click("btnTranslate");
            // The source was trimmed before sending, so the clipboard differs from lastSource only
            // by its blanks.
            QCOMPARE(w.main->lastSource(), QStringLiteral("typed"));
            break;
        }
        // Every row meets the return under test with this source; a row expecting "mine" is one in
        // which nothing may be pasted.
        w.main->sourcePane()->setPlainText(QStringLiteral("mine"));

        QTemporaryDir dir;
        const QString letter = dir.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(letter, "from the file"));
        // The replaced dialog makes the application inactive while it is open, as a dialog shown
        // by the desktop would, and the return to active comes only after btnOpen has loaded the
        // file.
        const auto openThroughTheDesktopsDialog = [&] {
            const SurroundingsScope desktopDialog([&](Surroundings &surroundings) {
                surroundings.fileDialog = [&](const FileDialogRequest &) {
                    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
                    return letter;
                };
            });
            w.click("btnOpen");
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        };
        // Declared outside the switch so the window lives until the test ends.
        QWidget elsewhere;
        switch (Back(back)) {
        case Back::FromProgram:
            comeBack();
            break;
        case Back::FromOwnWindow:
            elsewhere.show();
            elsewhere.activateWindow();
            // The wait makes sure the other window really took activation before the main window
            // takes it back.
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            w.main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
            break;
        case Back::FromDesktopFileDialog:
            openThroughTheDesktopsDialog();
            break;
        case Back::FromDesktopFileDialogThenProgram:
            openThroughTheDesktopsDialog();
            comeBack();
            break;
        case Back::FromAboutForm:
            // Registered before the menu action opens the form; the callback closes it with
            // Escape.
            whenModal<TfrmAbout>([](TfrmAbout *about) { QTest::keyClick(about, Qt::Key_Escape); });
            w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miAbout"))->trigger();
            w.main->activateWindow();
            // QTRY_COMPARE keeps processing events, so the activation after the form closes is
            // handled before the check.
            QTRY_COMPARE(w.sourceText(), source);
            break;
        }
        QCOMPARE(w.sourceText(), source);
        // lastSource is checked only where something was pasted: "mine" was set directly and "from
        // the file" was opened, and neither is recorded as lastSource.
        if (source != QLatin1String("mine") && source != QLatin1String("from the file"))
            QCOMPARE(w.main->lastSource(), source);
    }

    // Unlike the automatic paste, pressing Paste does take the result the automatic copy left on
    // the clipboard.
    void paste_afterTheAutomaticCopyTakesTheResult()
    {
        MainWindowFixture w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"Result"}]})"));
        w.translate(QStringLiteral("typed"));
        w.click("btnPaste");
        QCOMPARE(w.sourceText(), QStringLiteral("Result"));
        QCOMPARE(w.main->lastSource(), QStringLiteral("Result"));
    }

    // Rows cover markup characters, line breaks, runs of blanks and tabs, and each pane empty;
    // every pane's text must arrive unchanged in the other.
    void swap_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        QTest::newRow("markup characters stay text")
            << QStringLiteral("a < b & c") << QStringLiteral("<b>x</b> &amp;");
        QTest::newRow("line breaks kept")
            << QStringLiteral("first line\nsecond line") << QStringLiteral("안녕하세요\n세계");
        QTest::newRow("blanks and tabs kept")
            << QStringLiteral("  two  spaces\tand a tab ") << QStringLiteral("a\n\n  indented");
        QTest::newRow("source empty") << QString() << QStringLiteral("번역");
        QTest::newRow("result empty") << QStringLiteral("text") << QString();
    }

    void swap()
    {
        QFETCH(QString, source);
        QFETCH(QString, result);
        MainWindowFixture w;
        w.main->sourcePane()->setPlainText(source);
        w.main->resultPane()->setPlainText(result);
        QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
        w.click("btnSwap");
        QCOMPARE(w.sourceText(), result);
        QCOMPARE(w.resultText(), source);
        // The text moved into the result pane is stored as markup that starts with the
        // content-type mark and a div.
        QVERIFY(w.main->resultPane()->GetHTMLSource().startsWith(Mark + QLatin1String("<div")));
        // Swap does not go through the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    }

    void swap_switchesTheDirection()
    {
        MainWindowFixture w;
        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"안녕"}]})"));
        w.translate(QStringLiteral("hello"));
        // The first request carries the typed text with English as source and Korean as target.
        QVERIFY(w.service.lastRequest().contains("text=hello&sl=en&tl=ko "));
        w.click("btnSwap");
        QVERIFY(w.child<QRadioButton>("rbChnToEng")->isChecked());
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Korean"));
        // The new direction is written to the settings file at once.
        QVERIFY(w.folder.readSettings().contains("Direction=1"));
        // The moved text is sent as what it is.
        w.click("btnTranslate");
        QCOMPARE(w.service.requestCount(), 2);
        // The text now in the source is sent with the language pair reversed.
        QVERIFY(w.service.lastRequest().contains("text=%EC%95%88%EB%85%95&sl=ko&tl=en "));
        w.click("btnSwap");
        // A second swap restores the first direction, in the form and in the settings.
        QVERIFY(w.child<QRadioButton>("rbEngToChn")->isChecked());
        QVERIFY(w.folder.readSettings().contains("Direction=0"));
    }

    void open_loadsATextFile()
    {
        MainWindowFixture w;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(path, "Dear friend,\n안녕하세요 <not markup> & more\n"));
        FileDialogs dialogs(path);
        w.click("btnOpen");
        QCOMPARE(dialogs.requests.size(), 1);
        // Open asks for text documents with the txt suffix.
        QCOMPARE(dialogs.requests[0].filter, QStringLiteral("Text Documents(*.txt)"));
        QCOMPARE(dialogs.requests[0].defaultSuffix, QStringLiteral("txt"));
        QVERIFY(dialogs.requests[0].kind == FileDialogRequest::Kind::Open);
        // The file arrives as plain text, so "<not markup>" and "&" stay literal.
        QCOMPARE(w.sourceText(), QStringLiteral("Dear friend,\n안녕하세요 <not markup> & more\n"));
        // A loaded file's HTML source ends with the mark, where a swapped pane's starts with it.
        QVERIFY(w.main->sourcePane()->GetHTMLSource().endsWith(Mark));
        // Opening a file does not set lastSource, which a paste does.
        QCOMPARE(w.main->lastSource(), QString());
    }

    void open_readsEachEncodingAndRefusesWhatIsNoText_data()
    {
        // size is 0 for a file holding just content; message is the expected status bar note, and
        // report the expected message box text.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size"); // the file is made this large, when not 0
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // the status bar's
        QTest::addColumn<QString>("report");  // with "%1" for the file's name

        const QString letter = QStringLiteral("Dear friend,\n안녕하세요 <not markup> & more\n");
        // Each UTF-16 body starts with its byte-order mark; the loop then appends every code unit
        // of the letter in the matching byte order.
        QByteArray utf16le = "\xFF\xFE";
        QByteArray utf16be = "\xFE\xFF";
        // Each character of the letter fits one QChar, so one unit gives two bytes; a unit 0x0044
        // gives 0x44 then 0x00 little-endian, 0x00 then 0x44 big-endian.
        for (const QChar unit : letter) {
            const char high = char(unit.unicode() >> 8);
            const char low = char(unit.unicode() & 0xFF);
            utf16le.append(low).append(high);
            utf16be.append(high).append(low);
        }
        const QString before = QStringLiteral("before");
        // UTF-8 with or without its mark, and an empty file, leave no note; each other decoding
        // names itself in the status bar.
        QTest::newRow("UTF-8") << letter.toUtf8() << qint64(0) << letter << QString() << QString();
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBF" + letter.toUtf8()) << qint64(0) << letter << QString() << QString();
        QTest::newRow("UTF-16 little-endian")
            << utf16le << qint64(0) << letter << QStringLiteral("Read as UTF-16LE") << QString();
        QTest::newRow("UTF-16 big-endian")
            << utf16be << qint64(0) << letter << QStringLiteral("Read as UTF-16BE") << QString();
        // The expected text and note come with the bytes; the note names the encoding the program
        // settled on.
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
        QTest::newRow("empty") << QByteArray() << qint64(0) << QString() << QString() << QString();
        // The explicit length of 12 keeps the NUL bytes, which a C string would cut at the first;
        // refused rows expect the source to keep "before".
        QTest::newRow("binary") << QByteArray("GIF89a\x01\0\x01\0\0\0", 12) << qint64(0) << before
                                << QString()
                                << QStringLiteral(
                                       "%1 holds binary data (NUL bytes), not text. Open a plain text "
                                       "file, or save the document as plain text first.");
        // No content is written; the file is grown to one byte over FileSizeLimit, so the refusal
        // rests on size alone.
        QTest::newRow("over the limit")
            << QByteArray() << TProfDHTMLEdit2::FileSizeLimit + 1 << before << QString()
            << QStringLiteral("%1 is larger than 16 MB. Open a shorter text, or split it.");
    }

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
        // A size of 0 means no resize; otherwise the file is grown to that size, filled with zero
        // bytes.
        QVERIFY(size == 0 || file.resize(size));
        file.close();
        FileDialogs dialogs(file.fileName());
        w.click("btnOpen");
        QCOMPARE(w.sourceText(), text);
        const auto *bar = w.child<QStatusBar>("Bar");
        QCOMPARE(bar->currentMessage(), message);
        // A refusal gives exactly one report with the chosen file's path put in for %1; an
        // accepted file gives none.
        QCOMPARE(w.reports, report.isEmpty() ? QStringList() : QStringList{report.arg(file.fileName())});
        // The note is about the text as read, and goes with the first change.
        w.main->sourcePane()->insertPlainText(QStringLiteral("x"));
        // Any edit clears the note.
        QCOMPARE(bar->currentMessage(), QString());
    }

    void open_cancelledMissingOrNotAFileChangesNoText()
    {
        MainWindowFixture w;
        const QString before = QStringLiteral("<div>before</div>");
        w.main->sourcePane()->LoadHTMLSource(before);
        {
            // The braces end this replacement before the refused names below get their own.
            FileDialogs cancelled{QString()};
            w.click("btnOpen");
        }
        // Compared as HTML source, not text, so even a reload of the same words would show.
        QCOMPARE(w.main->sourcePane()->GetHTMLSource(), before);
        QVERIFY(w.reports.isEmpty());
        QTemporaryDir dir;
        // Opening a pipe for reading would wait for a writer that never comes.
        const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
        // mkfifo returns 0 on success; mode 0600 gives the owner read and write.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // A device would give without end, and a file under /proc that says it
        // is empty would give gigabytes. Each refusal is reported, naming the file.
        const QString notText =
            QStringLiteral(" is a folder, a device or a pipe, not a text file. Choose a text file.");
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
        // Each refused name gets its own dialog answer, and reports are cleared so each check sees
        // one message.
        for (const auto &[name, report] : refused) {
            FileDialogs chosen(name);
            w.reports.clear();
            w.click("btnOpen");
            // The pane's markup is unchanged after every refusal.
            QCOMPARE(w.main->sourcePane()->GetHTMLSource(), before);
            QCOMPARE(w.reports, QStringList{report});
        }
    }

    void dialogs_startInTheFolderLastUsed()
    {
        // A home of the test's own, whose documents folder is the standard one.
        QTemporaryDir home;
        // HOME and XDG_CONFIG_HOME are saved and restored by the scope guard whenever the test
        // leaves, a failed check included.
        const QByteArray previousHome = qgetenv("HOME");
        const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", previousHome);
            // An unset variable is unset again rather than set to an empty value.
            if (previousConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", previousConfig);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        // Unset so user folder settings are looked up under the new home, leaving its Documents
        // folder as the standard one.
        qunsetenv("XDG_CONFIG_HOME");
        const QString documents = home.filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documents));

        // The fixture is built after HOME changes, so the window sees the new home.
        MainWindowFixture w;
        QTemporaryDir a;
        QTemporaryDir b;
        const QString letter = a.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(letter, "text"));
        {
            FileDialogs dialogs(letter);
            w.click("btnOpen");
            w.click("btnOpen");
            w.click("btnSave");
            // The first open starts in Documents; after it, open and save both start in the folder
            // of the file just opened.
            QCOMPARE(dialogs.requests.size(), 3);
            QCOMPARE(dialogs.requests[0].folder, documents);
            QCOMPARE(dialogs.requests[1].folder, a.path());
            QCOMPARE(dialogs.requests[2].folder, a.path());
        }
        // The folder is kept in settings as LastFolder, in the file system's encoding.
        QVERIFY(w.folder.readSettings().contains(QByteArray("LastFolder=" + QFile::encodeName(a.path()))));
        {
            // Saved elsewhere, that folder is the next one; cancelled, nothing changes.
            FileDialogs saved(b.filePath(QStringLiteral("page.html")));
            w.click("btnSave");
        }
        {
            FileDialogs cancelled{QString()};
            w.click("btnOpen");
            w.click("btnOpen");
            QCOMPARE(cancelled.requests.size(), 2);
            // Cancelled dialogs change nothing, so both start where the save went.
            QCOMPARE(cancelled.requests[0].folder, b.path());
            QCOMPARE(cancelled.requests[1].folder, b.path());
        }
        // A folder that has gone since, or a name that is not a folder's, is not used.
        for (const QByteArray &last : {QByteArray(QFile::encodeName(b.path()) + "/gone"),
                                       QByteArray("relative/folder"), QFile::encodeName(letter)}) {
            // Written straight into settings; each one makes the dialog fall back to Documents.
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
        QCOMPARE(dialogs.requests.size(), 0); // empty pane: no dialog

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
        // The saved page declares UTF-8, checked without regard to case.
        QVERIFY(markup.toLower().contains("charset") && markup.toLower().contains("utf-8"));
        // What a browser shows of the file is the pane's text.
        QTextDocument page;
        page.setHtml(QString::fromUtf8(markup));
        // Parsing the file as HTML must give the same text as the pane shows.
        QCOMPARE(page.toPlainText(), w.main->resultPane()->document()->toPlainText());
        QCOMPARE(w.resultText(), QStringLiteral("좋은 아침 & ="));

        w.main->sourcePane()->setPlainText(QStringLiteral("source text"));
        FileDialogs sourceDialogs(dir.filePath(QStringLiteral("source.html")));
        w.click("btnSave");
        QFile source(dir.filePath(QStringLiteral("source.html")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        page.setHtml(QString::fromUtf8(source.readAll()));
        QCOMPARE(page.toPlainText(), QStringLiteral("source text"));

        // After a paste the page holds the pasted text, not the markup loaded before it.
        w.click("btnCopy");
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
        // A folder stands where the chosen file should go, so the file cannot be opened for
        // writing and the save fails.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.html"))));
        FileDialogs dialogs(dir.filePath(QStringLiteral("folder.html")));
        w.main->sourcePane()->setPlainText(QStringLiteral("text"));
        w.click("btnSave");
        QCOMPARE(w.reports.size(), 1);
        // Only the start of the report is fixed; the rest names the path.
        QVERIFY(w.reports[0].startsWith(QStringLiteral("Unable to write to ")));
    }

    void print_resultPaneToPdf()
    {
        MainWindowFixture w;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("result.pdf"));
        int dialogs = 0;
        const SurroundingsScope printToPdf([&](Surroundings &surroundings) {
            // The replaced dialog counts its calls and points the printer at a PDF file, returning
            // true as if confirmed.
            surroundings.printDialog = [&](QPrinter &printer) {
                ++dialogs;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return true;
            };
        });
        // Printing, too, reads no file that the result's markup names.
        const QString probe = dir.filePath(QStringLiteral("probe"));
        // OpenWatch reports whether probe is opened; the img tag below names it.
        OpenWatch watch(probe);
        w.main->resultPane()->LoadHTMLSource(
            QStringLiteral("<div>번역 결과 to print</div><img src=\"%1\">").arg(probe));
        w.click("btnPrint");
        QCOMPARE(dialogs, 1);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF".
        QVERIFY(file.readAll().startsWith("%PDF"));
        QVERIFY(!watch.wasOpened());
    }

    void helpMenu_opensBelowTheButton()
    {
        MainWindowFixture w;
        const QPushButton *help = w.child<QPushButton>("btnHelp");
        // The menu's place is the button's bottom-left corner two pixels lower, in screen
        // coordinates.
        QCOMPARE(w.main->helpMenuPosition(), help->mapToGlobal(QPoint(0, help->height() + 2)));
        w.click("btnHelp");
        QMenu *menu = w.main->helpMenu();
        // The popup may show only after events are processed, so the check polls.
        QTRY_VERIFY(menu->isVisible());
        const QList<QAction *> items = menu->actions();
        QStringList shown;
        for (const QAction *item : items) {
            shown.append(item->isSeparator() ? QStringLiteral("-") : item->text());
            // Every item but the separators carries an icon.
            QCOMPARE(item->icon().isNull(), item->isSeparator());
        }
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("Options"), QStringLiteral("-"), QStringLiteral("Visit Home"),
                              QStringLiteral("Contact Us"), QStringLiteral("-"), QStringLiteral("About")}));
        // Hidden so the open menu does not outlast the test.
        menu->hide();
    }

    void helpMenu_homePageAndMail()
    {
        MainWindowFixture w;
        UrlCatcher catcher;
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miWebSite"))->trigger();
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miContactUs"))->trigger();
        // One URL per action, in trigger order.
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0].toString(), QString::fromUtf8(MakerHomePage));
        // The mail link is "mailto: " followed by the address and a fixed subject.
        QCOMPARE(catcher.urls[1].toString(), QStringLiteral("mailto: ") +
                                                 QString::fromUtf8(MakerMailAddress) +
                                                 QStringLiteral("?subject=Question for Wendrake Translator"));
    }

    void options_closedByItsCloseBox_reappliesEverything()
    {
        MainWindowFixture w(MainWindowFixture::Options{
            "[General]\nDisplayLanguage=English\n", ProgramFolder::ResourceLibrary::Present, true,
            [](const ProgramFolder &folder) { folder.copyShippedLanguageFiles(); }});
        // A second fake service serves as the proxy; its port is typed into the form.
        FakeService proxy;
        whenModal<TfrmOptions>([&](TfrmOptions *options) {
            auto *languages = options->findChild<QComboBox *>(QStringLiteral("cmbLang"));
            const int korean = languages->findText(QStringLiteral("Korean"));
            languages->setCurrentIndex(korean);
            // setCurrentIndex does not emit activated, which fires only on a user's choice, so the
            // signal is emitted by hand.
            Q_EMIT languages->activated(korean);
            options->findChild<QRadioButton *>(QStringLiteral("rbManuallyProxy"))->click();
            options->findChild<QLineEdit *>(QStringLiteral("edtAddress"))
                ->setText(QStringLiteral("127.0.0.1"));
            options->findChild<QLineEdit *>(QStringLiteral("edtPort"))
                ->setText(QString::number(proxy.port()));
            // Closed with close(), as the close box does, not with OK; the checks below show the
            // choices are still applied.
            QVERIFY(options->close());
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miOptions"))->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        // The form is gone, not just hidden.
        QCOMPARE(w.main->findChildren<TfrmOptions *>().size(), 0);
        // The window's labels are now in the chosen language.
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("번역(&T)"));
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("영어"));
        QCOMPARE(Params.NoProxy, false);
        QCOMPARE(w.main->httpClient().proxy().port, int(proxy.port()));
        w.translate(QStringLiteral("through the proxy"));
        // The translation went through the proxy, which counted exactly one request.
        QCOMPARE(proxy.requestCount(), 1);
    }

    void options_badPortIsReportedAndTheDialogIsGone()
    {
        MainWindowFixture w;
        whenModal<TfrmOptions>([](TfrmOptions *options) {
            options->findChild<QRadioButton *>(QStringLiteral("rbManuallyProxy"))->click();
            options->findChild<QLineEdit *>(QStringLiteral("edtAddress"))
                ->setText(QStringLiteral("proxy.local"));
            options->findChild<QLineEdit *>(QStringLiteral("edtPort"))->setText(QStringLiteral("abc"));
            // OK is clicked with a port that is not a number.
            QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miOptions"))->trigger();
        // The bad port is reported once, quoting what was typed.
        QCOMPARE(w.reports,
                 QStringList{QStringLiteral("The proxy port set in Options, 'abc', is not a number.")});
        QVERIFY(!QApplication::activeModalWidget());
        // The port is still stored as typed, and the host is applied to the client.
        QCOMPARE(IniReadString(SettingsFileName, "Connection", "Port"), std::string("abc"));
        QCOMPARE(w.main->httpClient().proxy().host, std::string("proxy.local"));
    }

    void about_showsProductVersionAndCopyright_data()
    {
        // Each row closes the form with a different key.
        QTest::addColumn<int>("closingKey");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter on OK") << int(Qt::Key_Return);
        QTest::newRow("Space on OK") << int(Qt::Key_Space);
    }

    void about_showsProductVersionAndCopyright()
    {
        QFETCH(int, closingKey);
        MainWindowFixture w;
        bool shown = false;
        whenModal<TfrmAbout>([&](TfrmAbout *about) {
            shown = true;
            // Size, title, labels and geometries are compared with fixed values.
            QCOMPARE(about->size(), QSize(362, 190));
            QCOMPARE(about->windowTitle(), QStringLiteral("About"));
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("labProduct"))->text(),
                     QStringLiteral("FREE Wendrake Translator"));
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("labVer"))->text(),
                     QStringLiteral("Ver 2.0.0"));
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("labCopy"))->text(),
                     QString::fromUtf8(MakerCopyright));
            QCOMPARE(about->findChild<QPushButton *>(QStringLiteral("btnOk"))->geometry(),
                     QRect(146, 164, 75, 25));
            QCOMPARE(about->findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->geometry(),
                     QRect(8, 8, 352, 145));
            auto *ok = about->findChild<QPushButton *>(QStringLiteral("btnOk"));
            // OK holds the focus, so Enter and Space press it.
            QCOMPARE(about->focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key(closingKey));
            // Each of the three keys closes the form.
            QVERIFY(!about->isVisible());
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miAbout"))->trigger();
        // Fails if the menu action never showed the form.
        QVERIFY(shown);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN supplies a main that makes the application object and runs every test slot; the moc
// include gives the Q_OBJECT class, defined in a .cpp, its meta-object code.
QTEST_MAIN(TestPaneCommands)
#include "tst_pane_commands.moc"
