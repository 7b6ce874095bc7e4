/*
 * Tests that the keyboard alone drives every command of the main window: shortcuts pressed with
 * focus on different widgets, Tab followed by Space on each button, and the help menu's mnemonics
 * leading to the About dialog. KeyboardWindow builds a window with known texts in both panes and
 * on the clipboard, and one queued translation reply. It replaces the open, save and print dialogs
 * with stubs that record each call. Its verify method checks the outcome named by an Effect and
 * also rules out the outcomes of neighbouring commands. The data-driven tests build a fresh
 * KeyboardWindow for each row, so every count starts at zero.
 */
#include "frm_About.h"
#include "main_window_fixture.h"
#include "standard_dialogs.h"
#include "surroundings.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using namespace wendrake;

namespace {

// What a command leaves behind, as the test sees it.
enum class Effect {
    Translated,
    OpenAsked,
    SourceSaved,
    ResultSaved,
    Printed,
    Swapped,
    HelpMenuOpen,
    SourceCopied,
    ResultCopied,
    PastedIntoSource,
    PastedIntoResult,
    SourceCleared,
    ResultCleared,
};

// The main window with a text in each pane and one on the clipboard; the
// open and print dialogs are answered with "cancel", the save dialog with a
// file in a temporary folder, and all are counted.
struct KeyboardWindow : MainWindowFixture
{
    // The lambda only captures `this`, and it reads `saved` and the counters when a dialog is
    // requested, not when the scope is built.
    KeyboardWindow()
        : dialogs([this](Surroundings &surroundings) {
              surroundings.fileDialog = [this](const FileDialogRequest &request) {
                  fileDialogs.append(request);
                  // Open requests get an empty path and so count as cancelled. Save requests get
                  // the temporary file, so the save really writes a file that verify can read
                  // back.
                  return request.kind == FileDialogRequest::Kind::Save ? saved : QString();
              };
              surroundings.printDialog = [this](QPrinter &) {
                  ++printDialogs;
                  // Returning false declines the print, so nothing is printed; only the counter
                  // shows that the command reached the dialog.
                  return false;
              };
          })
    {
        main->sourcePane()->setPlainText(QStringLiteral("source"));
        main->resultPane()->setPlainText(QStringLiteral("result"));
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        // This is the only reply queued. Translated can therefore check both that exactly one
        // request went out and that its text "done" reached the result pane.
        service.enqueue(FakeService::json(R"({"sentences":[{"trans":"done"}]})"));
    }

    // Whether `effect`, and no other command's, has happened.
    void verify(Effect effect)
    {
        // This needs exactly one request, and it must be a save, so an extra open dialog fails
        // both save effects.
        const bool saveAsked =
            fileDialogs.size() == 1 && fileDialogs[0].kind == FileDialogRequest::Kind::Save;
        const QString source = sourceText();
        const QString result = resultText();
        const QString clipboard = QGuiApplication::clipboard()->text();
        switch (effect) {
        case Effect::Translated:
            QCOMPARE(service.requestCount(), 1);
            QCOMPARE(result, QStringLiteral("done"));
            return;
        case Effect::OpenAsked:
            QCOMPARE(fileDialogs.size(), 1);
            QVERIFY(fileDialogs[0].kind == FileDialogRequest::Kind::Open);
            return;
        case Effect::SourceSaved:
        case Effect::ResultSaved: {
            QVERIFY(saveAsked);
            QFile file(saved);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTextDocument page;
            // The saved file is HTML, so it is parsed and compared as plain text; this keeps the
            // check independent of the markup around the words.
            page.setHtml(QString::fromUtf8(file.readAll()));
            QCOMPARE(page.toPlainText(),
                     effect == Effect::SourceSaved ? QStringLiteral("source") : QStringLiteral("result"));
            return;
        }
        case Effect::Printed:
            QCOMPARE(printDialogs, 1);
            return;
        case Effect::Swapped:
            QCOMPARE(source, QStringLiteral("result"));
            QCOMPARE(result, QStringLiteral("source"));
            return;
        case Effect::HelpMenuOpen:
            // The menu may pop up only after events are processed, so QTRY_VERIFY polls until it
            // is visible or times out. Hiding it afterwards stops it from staying open for the
            // rest of the test.
            QTRY_VERIFY(main->helpMenu()->isVisible());
            main->helpMenu()->hide();
            return;
        case Effect::SourceCopied:
            QCOMPARE(clipboard, QStringLiteral("source"));
            return;
        case Effect::ResultCopied:
            QCOMPARE(clipboard, QStringLiteral("result"));
            return;
        case Effect::PastedIntoSource:
            // Both panes are compared, so a paste that lands in the wrong pane fails, and so does
            // a Tab that types into the source pane.
            QCOMPARE(source, QStringLiteral("clip"));
            QCOMPARE(result, QStringLiteral("result"));
            return;
        case Effect::PastedIntoResult:
            QCOMPARE(result, QStringLiteral("clip"));
            QCOMPARE(source, QStringLiteral("source"));
            return;
        case Effect::SourceCleared:
            QCOMPARE(source, QString());
            return;
        case Effect::ResultCleared:
            QCOMPARE(result, QString());
            return;
        }
    }

    QTemporaryDir dir;
    // This relies on `dir` being declared first, so the temporary folder exists before the path is
    // built from it.
    const QString saved = dir.filePath(QStringLiteral("saved.html"));
    QList<FileDialogRequest> fileDialogs;
    int printDialogs = 0;
    // Declared last, so every member its stubs use is constructed before it and destroyed after
    // it.
    SurroundingsScope dialogs;
};

} // namespace

class TestKeyboard final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortcut_worksFromAnywhereInTheWindow_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("effect");
        // The Effect is stored as an int in the data column and cast back in the test function.
        const auto row = [](const char *name, const QKeySequence &keys, const char *focus, Effect effect) {
            QTest::newRow(name) << keys << QString::fromLatin1(focus) << int(effect);
        };
        // Focus is named by object name. Each row sends the keys to a different widget, to show
        // that the shortcut does not depend on which widget has focus.
        row("Ctrl+Enter in the source pane", QKeySequence(Qt::CTRL | Qt::Key_Return), "E1",
            Effect::Translated);
        // Qt::Key_Enter is the keypad key, so both Enter keys must translate.
        row("Ctrl+Enter on the keypad, on the direction", QKeySequence(Qt::CTRL | Qt::Key_Enter),
            "rbEngToChn", Effect::Translated);
        row("Ctrl+O in the result pane", QKeySequence(Qt::CTRL | Qt::Key_O), "e2", Effect::OpenAsked);
        row("Ctrl+S in the source pane", QKeySequence(Qt::CTRL | Qt::Key_S), "E1", Effect::SourceSaved);
        // Ctrl+S saves the pane that owns the focus. Focus on the result pane or one of its
        // buttons saves the result, and focus anywhere else saves the source.
        row("Ctrl+S in the result pane", QKeySequence(Qt::CTRL | Qt::Key_S), "e2", Effect::ResultSaved);
        row("Ctrl+S on a button of the result pane", QKeySequence(Qt::CTRL | Qt::Key_S), "btnCopy2",
            Effect::ResultSaved);
        row("Ctrl+S elsewhere saves the source", QKeySequence(Qt::CTRL | Qt::Key_S), "btnTranslate",
            Effect::SourceSaved);
        row("Ctrl+P in the source pane", QKeySequence(Qt::CTRL | Qt::Key_P), "E1", Effect::Printed);
        row("Ctrl+Shift+S in the result pane", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "e2",
            Effect::Swapped);
        row("F1 in the source pane", QKeySequence(Qt::Key_F1), "E1", Effect::HelpMenuOpen);
    }

    void shortcut_worksFromAnywhereInTheWindow()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, focus);
        QFETCH(int, effect);
        KeyboardWindow w;
        QWidget *focused = w.child<QWidget>(qPrintable(focus));
        focused->setFocus();
        // The keys go to the focused widget itself, just as a user's key presses would.
        QTest::keySequence(focused, keys);
        w.verify(Effect(effect));
    }

    void tabAndSpace_reachEveryCommand_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("effect");
        const auto row = [](const char *button, Effect effect) {
            QTest::newRow(button) << QString::fromLatin1(button) << int(effect);
        };
        row("btnOpen", Effect::OpenAsked);
        row("btnClear", Effect::SourceCleared);
        row("btnSave", Effect::SourceSaved);
        row("btnCopy", Effect::SourceCopied);
        row("btnPaste", Effect::PastedIntoSource);
        row("btnSwap", Effect::Swapped);
        row("btnClear2", Effect::ResultCleared);
        row("btnSave2", Effect::ResultSaved);
        row("btnCopy2", Effect::ResultCopied);
        row("btnPaste2", Effect::PastedIntoResult);
        row("btnPrint", Effect::Printed);
        row("btnHelp", Effect::HelpMenuOpen);
        row("btnTranslate", Effect::Translated);
    }

    void tabAndSpace_reachEveryCommand()
    {
        QFETCH(QString, button);
        QFETCH(int, effect);
        KeyboardWindow w;
        // Tab is pressed starting from the source pane. If Tab typed a tab character there instead
        // of moving focus, the loop would stay put, and the pane comparisons in verify would also
        // fail.
        w.main->sourcePane()->setFocus();
        // At most 20 presses, so a button that Tab never reaches ends the loop; the comparison
        // below then reports the name of the widget where focus stopped.
        for (int presses = 0; presses < 20 && QApplication::focusWidget()->objectName() != button; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), button);
        // Space activates the focused button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        w.verify(Effect(effect));
    }

    void helpMenu_itemsHaveMnemonics()
    {
        // The settings select English and the shipped language files are copied in, so the menu
        // texts and their '&' letters come from the shipped English file.
        MainWindowFixture w(MainWindowFixture::Options{
            "[General]\nDisplayLanguage=English\n", ProgramFolder::ResourceLibrary::Present, true,
            [](const ProgramFolder &folder) { folder.copyShippedLanguageFiles(); }});
        QStringList letters;
        for (const QAction *item : w.main->helpMenu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            // The first '&' marks the mnemonic. A '&' at the very end of a text would have no
            // letter after it, so that case fails and prints the text.
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
            letters.append(text.at(mark + 1).toUpper());
        }
        letters.removeDuplicates();
        // Duplicate letters are removed first, so two items sharing a mnemonic would bring the
        // count below four.
        QCOMPARE(letters.size(), 4);

        // F1, then the About item's letter, from the keyboard alone.
        w.main->sourcePane()->setFocus();
        QTest::keyClick(w.main->sourcePane(), Qt::Key_F1);
        QTRY_VERIFY(w.main->helpMenu()->isVisible());
        bool aboutShown = false;
        // The timer is armed before the key press, so it fires from the event loop that runs while
        // the About dialog is open and can inspect that dialog.
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> about = QApplication::activeModalWidget();
            // Never left open: a failed test ends instead of waiting for ever.
            QTimer::singleShot(10000, [about] {
                if (about)
                    about->hide();
            });
            // A failing QVERIFY returns only from this lambda. aboutShown then stays false, and
            // the wait below fails.
            QVERIFY(qobject_cast<TfrmAbout *>(about));
            aboutShown = true;
            QTest::keyClick(about, Qt::Key_Escape);
        });
        // A is the About item's letter in the English texts. Sending it to the open menu must open
        // the About dialog.
        QTest::keyClick(w.main->helpMenu(), Qt::Key_A);
        QTRY_VERIFY(aboutShown);
        // Checks that Escape really closed the dialog and left no modal window behind.
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
