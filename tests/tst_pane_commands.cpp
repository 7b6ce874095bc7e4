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

namespace {

// What the clipboard holds before the main window becomes active again.
enum class Clipboard {
    Empty,
    Picture,
    CopiedElsewhere,
    TranslationResult,
    CopiedFromResultPane,
    ResultInOtherCase,
    PastedIntoResultPane,
    PastedBeforeThenEdited,
    SentWithBlanksAround
};

// How a text comes into a pane.
enum class Arrival { Typed, CtrlV, PasteButton, Opened, Translated, Swapped };

// How the main window becomes active again.
enum class Back {
    FromProgram,
    FromOwnWindow,
    FromDesktopFileDialog,
    FromDesktopFileDialogThenProgram,
    FromAboutForm
};

} // namespace

class TestPaneCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyAndPaste_goThroughTheSystemClipboard()
    {
        MainWindowFixture w;
        QClipboard *clipboard = QGuiApplication::clipboard();
        w.main->sourcePane()->setPlainText(QStringLiteral("안녕\nworld"));
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<div>a <b>result</b></div>"));
        // Copied here, any other program reads it as plain text.
        w.click("btnCopy");
        QCOMPARE(clipboard->text(), QStringLiteral("안녕\nworld"));
        w.click("btnCopy2");
        QCOMPARE(clipboard->text(), QStringLiteral("a result"));
        QVERIFY(!clipboard->mimeData()->hasHtml());

        // Copied elsewhere, pasted here.
        clipboard->setText(QStringLiteral("copied elsewhere"));
        w.click("btnPaste");
        QCOMPARE(w.sourceText(), QStringLiteral("copied elsewhere"));
        QCOMPARE(w.main->lastSource(), QStringLiteral("copied elsewhere"));
        clipboard->setText(QStringLiteral("into the result"));
        w.click("btnPaste2");
        QCOMPARE(w.resultText(), QStringLiteral("into the result"));
        QCOMPARE(w.main->lastResult(), QStringLiteral("into the result"));

        // Copying an empty pane empties the clipboard; a clipboard without
        // text, empty or holding a picture, empties no pane.
        w.click("btnClear2");
        w.click("btnCopy2");
        QCOMPARE(clipboard->text(), QString());
        auto *picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        for (QMimeData *data : {static_cast<QMimeData *>(nullptr), picture}) {
            if (data)
                clipboard->setMimeData(data);
            w.click("btnPaste");
            w.main->resultPane()->setPlainText(QStringLiteral("kept"));
            w.click("btnPaste2");
            QCOMPARE(w.sourceText(), QStringLiteral("copied elsewhere"));
            QCOMPARE(w.resultText(), QStringLiteral("kept"));
        }
    }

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
        escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
        w.service.enqueue(
            FakeService::json(QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(escaped).toUtf8()));
        w.translate(QStringLiteral("x"));
        QVERIFY(w.resultText().contains(QLatin1Char('R')));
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
        end.movePosition(QTextCursor::End);
        w.main->resultPane()->setTextCursor(end);
        // Pasted text is plain text.
        w.main->sourcePane()->setPlainText(QStringLiteral("pasted"));
        w.click("btnCopy");
        w.click("btnPaste2");
        QCOMPARE(w.resultText(), QStringLiteral("pasted"));
        plain(QStringLiteral("paste"));
        // So is what is typed after a clear.
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<b>bold</b>"));
        end.movePosition(QTextCursor::End);
        w.main->resultPane()->setTextCursor(end);
        w.click("btnClear2");
        w.main->resultPane()->setFocus();
        QTest::keyClicks(w.main->resultPane(), QStringLiteral("typed"));
        QCOMPARE(w.resultText(), QStringLiteral("typed"));
        plain(QStringLiteral("typed"));
    }

    void panes_showOneFontHoweverTheTextArrived_data()
    {
        QTest::addColumn<QString>("before"); // markup the pane held
        QTest::addColumn<int>("arrival");
        const QString big = QStringLiteral("<div style=\"font-size:30pt; font-family:Courier\">big</div>");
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
        FileDialogs dialogs(letter);
        TProfDHTMLEdit2 *pane =
            Arrival(arrival) == Arrival::Translated ? w.main->resultPane() : w.main->sourcePane();
        pane->LoadHTMLSource(before);
        auto *formatted = new QMimeData;
        formatted->setHtml(
            QStringLiteral("<span style=\"font-size:40px; font-family:Courier\">pasted</span>"));
        formatted->setText(QStringLiteral("pasted"));
        QGuiApplication::clipboard()->setMimeData(formatted);
        pane->setFocus();
        switch (Arrival(arrival)) {
        case Arrival::Typed:
            pane->selectAll();
            QTest::keyClicks(pane, QStringLiteral("typed"));
            break;
        case Arrival::CtrlV:
            pane->selectAll();
            QTest::keySequence(pane, QKeySequence::Paste);
            QCOMPARE(w.sourceText(), QStringLiteral("pasted"));
            break;
        case Arrival::PasteButton:
            w.click("btnPaste");
            break;
        case Arrival::Opened:
            w.click("btnOpen");
            break;
        case Arrival::Translated:
            w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"번역"}]})"));
            w.translate(QStringLiteral("x"));
            break;
        case Arrival::Swapped:
            w.main->resultPane()->setPlainText(QStringLiteral("swapped"));
            w.click("btnSwap");
            break;
        }
        QVERIFY(!pane->GetPlainText().isEmpty());
        const QFontInfo expected(pane->font());
        for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QFontInfo shown(
                    fragment.fragment().charFormat().font().resolve(pane->document()->defaultFont()));
                QVERIFY2(shown.family() == expected.family() && shown.pixelSize() == expected.pixelSize(),
                         qPrintable(fragment.fragment().text() + QLatin1String(": ") + shown.family() +
                                    QLatin1Char(' ') + QString::number(shown.pixelSize())));
            }
        }
    }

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
        QTest::newRow("the result the automatic copy took is not pasted back")
            << true << int(Clipboard::TranslationResult) << int(Back::FromProgram) << QStringLiteral("mine");
        QTest::newRow("a text copied from a pane is pasted")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromProgram)
            << QStringLiteral("copied");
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
        QTest::newRow("again on the next return from another program after that")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromDesktopFileDialogThenProgram)
            << QStringLiteral("copied");
        QTest::newRow("on return from the About form")
            << true << int(Clipboard::CopiedFromResultPane) << int(Back::FromAboutForm)
            << QStringLiteral("copied");
        QTest::newRow("off: nothing")
            << false << int(Clipboard::CopiedElsewhere) << int(Back::FromProgram) << QStringLiteral("mine");
    }

    void automaticPaste()
    {
        QFETCH(bool, on);
        QFETCH(int, clipboard);
        QFETCH(int, back);
        QFETCH(QString, source);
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
            comeBack();
            QCOMPARE(w.sourceText(), QStringLiteral("elsewhere"));
            break;
        case Clipboard::SentWithBlanksAround:
            Params.AutoCopy = false;
            QGuiApplication::clipboard()->setText(QStringLiteral(" typed\n"));
            comeBack();
            w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"Result"}]})"));
            w.click("btnTranslate");
            QCOMPARE(w.main->lastSource(), QStringLiteral("typed"));
            break;
        }
        w.main->sourcePane()->setPlainText(QStringLiteral("mine"));

        QTemporaryDir dir;
        const QString letter = dir.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(letter, "from the file"));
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
        QWidget elsewhere;
        switch (Back(back)) {
        case Back::FromProgram:
            comeBack();
            break;
        case Back::FromOwnWindow:
            elsewhere.show();
            elsewhere.activateWindow();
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
            whenModal<TfrmAbout>([](TfrmAbout *about) { QTest::keyClick(about, Qt::Key_Escape); });
            w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miAbout"))->trigger();
            w.main->activateWindow();
            QTRY_COMPARE(w.sourceText(), source);
            break;
        }
        QCOMPARE(w.sourceText(), source);
        if (source != QLatin1String("mine") && source != QLatin1String("from the file"))
            QCOMPARE(w.main->lastSource(), source);
    }

    void paste_afterTheAutomaticCopyTakesTheResult()
    {
        MainWindowFixture w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"Result"}]})"));
        w.translate(QStringLiteral("typed"));
        w.click("btnPaste");
        QCOMPARE(w.sourceText(), QStringLiteral("Result"));
        QCOMPARE(w.main->lastSource(), QStringLiteral("Result"));
    }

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
        QVERIFY(w.main->resultPane()->GetHTMLSource().startsWith(Mark + QLatin1String("<div")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    }

    void swap_switchesTheDirection()
    {
        MainWindowFixture w;
        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"안녕"}]})"));
        w.translate(QStringLiteral("hello"));
        QVERIFY(w.service.lastRequest().contains("text=hello&sl=en&tl=ko "));
        w.click("btnSwap");
        QVERIFY(w.child<QRadioButton>("rbChnToEng")->isChecked());
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Korean"));
        QVERIFY(w.folder.readSettings().contains("Direction=1"));
        // The moved text is sent as what it is.
        w.click("btnTranslate");
        QCOMPARE(w.service.requestCount(), 2);
        QVERIFY(w.service.lastRequest().contains("text=%EC%95%88%EB%85%95&sl=ko&tl=en "));
        w.click("btnSwap");
        QVERIFY(w.child<QRadioButton>("rbEngToChn")->isChecked());
        QVERIFY(w.folder.readSettings().contains("Direction=0"));
    }
};

QTEST_MAIN(TestPaneCommands)
#include "tst_pane_commands.moc"
