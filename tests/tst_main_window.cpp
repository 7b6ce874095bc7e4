/*
 * Drives the main translator window through its fixture and checks its designed layout, tab order,
 * direction switching, settings writes, proxy use and the errors it reports at start. Each slot
 * builds its own Window, passing settings text where a test needs particular values. It reads
 * results back through the fixture's child lookup, its settings folder, the request log of its
 * service and the list of reported errors. One test starts the built program as a separate process
 * in a private folder to show that it ignores command-line options. Two others make a settings
 * write fail, by lowering the file size limit or by putting a folder where the file should be.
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

// A window with panels, to watch the base form's creation step.
class PanelWindow final : public TfrmRoot
{
public:
    PanelWindow()
    {
        // Only this frame's background role differs from the default palette; the test expects
        // FormCreate to turn on auto-fill for it and leave the plain frame off.
        coloured = new QFrame(this);
        QPalette red = coloured->palette();
        red.setColor(coloured->backgroundRole(), Qt::red);
        coloured->setPalette(red);
        plain = new QFrame(this);
        // The label gets the same red palette, yet the test expects it to stay unfilled, so a
        // changed palette alone is not what turns auto-fill on.
        label = new QLabel(this);
        label->setPalette(red);
        // FormCreate is called last, after every child exists and has its palette, so the creation
        // step sees all three panels as set up above.
        FormCreate();
    }
    QFrame *coloured;
    QFrame *plain;
    QLabel *label;
};

// Each private slot is one test case; QtTest calls them in declaration order, and a failed check
// ends only the slot it is in.
class TestMainWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rootForm_colouredPanelsPaintTheirOwnColour()
    {
        PanelWindow window;
        QVERIFY(window.coloured->autoFillBackground());
        QVERIFY(!window.plain->autoFillBackground());
        QVERIFY(!window.label->autoFillBackground());
        QCOMPARE(window.windowTitle(), QStringLiteral("frmRoot"));
    }

    void window_matchesItsDesign()
    {
        // The expected rects below are the design's pixel geometry; any change to the layout must
        // keep these numbers or update them here.
        Window w;
        TfrmMain *main = w.main.get();
        QCOMPARE(main->size(), QSize(528, 545));
        // The window must be able to shrink below its designed 528 by 545 in both directions.
        QVERIFY(main->minimumSize().width() < 528 && main->minimumSize().height() < 545);
        QVERIFY(main->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(main->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(main->windowTitle(), QStringLiteral("FREE Wendrake Translator"));
        QCOMPARE(ApplicationTitle(), QStringLiteral("Wendrake"));
        QCOMPARE(main->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(main->font().pixelSize(), 12);

        // Each row pairs an object name with its geometry relative to its parent; rbEngToChn is
        // checked below to sit inside rgDirection, which is why its offset is only (27, 20).
        const struct
        {
            const char *name;
            QRect geometry;
        } designed[] = {
            {"E1", {8, 37, 478, 180}},
            {"e2", {8, 245, 478, 180}},
            {"rgDirection", {8, 427, 475, 48}},
            {"rbEngToChn", {27, 20, 203, 17}},
            {"rbChnToEng", {251, 20, 203, 17}},
            {"btnHelp", {13, 488, 88, 25}},
            {"btnTranslate", {373, 488, 113, 25}},
            {"btnOpen", {491, 52, 25, 25}},
            {"btnClear", {491, 82, 25, 25}},
            {"btnSave", {491, 112, 25, 25}},
            {"btnCopy", {491, 142, 25, 25}},
            {"btnPaste", {491, 172, 25, 25}},
            {"btnSwap", {491, 215, 25, 25}},
            {"btnClear2", {491, 260, 25, 25}},
            {"btnSave2", {491, 290, 25, 25}},
            {"btnCopy2", {491, 320, 25, 25}},
            {"btnPaste2", {491, 350, 25, 25}},
            {"btnPrint", {491, 380, 25, 25}},
            {"Bar", {0, 523, 528, 22}},
        };
        for (const auto &control : designed) {
            // QVERIFY2 stops the loop with the control's name before the geometry compare would
            // dereference a null pointer.
            const QWidget *widget = w.child<QWidget>(control.name);
            QVERIFY2(widget, control.name);
            QCOMPARE(widget->geometry(), control.geometry);
        }
        QCOMPARE(w.child<QRadioButton>("rbEngToChn")->parentWidget(), w.child<QGroupBox>("rgDirection"));
        QCOMPARE(w.child<QLabel>("labFrom")->pos(), QPoint(9, 17));
        QCOMPARE(w.child<QLabel>("labTo")->pos(), QPoint(9, 223));
        // ImgLoad shares labTo's top edge at 223; its x is checked in the direction test, because
        // it follows the target language label.
        QCOMPARE(w.child<QLabel>("ImgLoad")->y(), 223);

        // Tag is 1 only for the four buttons beside the translation pane, btnClear2 to btnPaste2;
        // every other row, btnPrint included, expects 0.
        const struct
        {
            const char *name;
            const char *hint;
            const char *accessibleName;
            int tag;
        } tools[] = {
            {"btnOpen", "Open (Ctrl+O)", "Open text file", 0},
            {"btnClear", "Clear", "Clear source text", 0},
            {"btnSave", "Save (Ctrl+S)", "Save source text", 0},
            {"btnCopy", "Copy To Clipboard", "Copy source text", 0},
            {"btnPaste", "Paste From Clipboard", "Paste into source text", 0},
            {"btnSwap", "Swap (Ctrl+Shift+S)", "Swap source text and translation", 0},
            {"btnClear2", "Clear", "Clear translation", 1},
            {"btnSave2", "Save (Ctrl+S)", "Save translation", 1},
            {"btnCopy2", "Copy To Clipboard", "Copy translation", 1},
            {"btnPaste2", "Paste From Clipboard", "Paste into translation", 1},
            {"btnPrint", "Print (Ctrl+P)", "Print translation", 0},
        };
        for (const auto &tool : tools) {
            const QToolButton *button = w.child<QToolButton>(tool.name);
            QCOMPARE(button->toolTip(), QLatin1String(tool.hint));
            QCOMPARE(button->accessibleName(), QLatin1String(tool.accessibleName));
            // Reached by Tab, but a click leaves the focus where it was.
            QCOMPARE(button->focusPolicy(), Qt::TabFocus);
            QVERIFY(button->autoRaise());
            QVERIFY(!button->icon().isNull());
            // Tag is read as a dynamic property, and an absent property converts to 0, so the rows
            // that expect 0 also pass when no Tag is set.
            QCOMPARE(button->property("Tag").toInt(), tool.tag);
        }
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(), QStringLiteral("&Help"));
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("&Translate"));
        QVERIFY(w.child<QPushButton>("btnTranslate")->isDefault());
        QVERIFY(!w.child<QPushButton>("btnHelp")->icon().isNull());
        QCOMPARE(w.child<QGroupBox>("rgDirection")->title(), QStringLiteral("Translation Direction"));
        QCOMPARE(w.child<QRadioButton>("rbEngToChn")->text(), QStringLiteral("Translate Englisth to Korean"));
        QCOMPARE(w.child<QRadioButton>("rbChnToEng")->text(), QStringLiteral("Translate Korean to English"));
        QCOMPARE(w.child<QLabel>("BarPanel")->text(), QString::fromUtf8(MakerCopyright));

        // Only the tooltip texts are checked here; the shortcuts they name are not pressed.
        QCOMPARE(w.child<QPushButton>("btnTranslate")->toolTip(), QStringLiteral("Ctrl+Enter"));
        QCOMPARE(w.child<QPushButton>("btnHelp")->toolTip(), QStringLiteral("F1"));

        // Tab order: each pane with the buttons beside it, the direction, Help, Translate.
        const char *order[] = {"E1",       "btnOpen",    "btnClear",  "btnSave",      "btnCopy",  "btnPaste",
                               "btnSwap",  "e2",         "btnClear2", "btnSave2",     "btnCopy2", "btnPaste2",
                               "btnPrint", "rbEngToChn", "btnHelp",   "btnTranslate", "E1"};
        // Focus starts in E1, and each Tab press must land on order[i], so i starts at 1. The
        // final E1 proves that the chain wraps round after btnTranslate. Only rbEngToChn is
        // listed, because Tab enters the exclusive radio group once, at its checked button.
        w.child<QWidget>("E1")->setFocus();
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(order[i]));
        }
    }

    void direction_fromFileIsNormalised()
    {
        // Direction=7 is neither 0 nor 1; the test expects it to be taken as Korean to English,
        // stored as 1 in Params, written back to the file as 1 and used in requests.
        Window w("[General]\nDirection=7\n");
        QVERIFY(w.child<QRadioButton>("rbChnToEng")->isChecked());
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Korean"));
        QCOMPARE(w.child<QLabel>("labToLang")->text(), QStringLiteral("English"));
        QCOMPARE(Params.Direction, 1);
        QVERIFY(w.folder.readSettings().contains("Direction=1"));
        w.translate(QStringLiteral("안녕"));
        // The trailing space requires tl=en to be the last query parameter, just before the rest
        // of the request line.
        QVERIFY(w.service.lastRequest().contains("&sl=ko&tl=en "));
    }

    void direction_switchWritesAndArranges()
    {
        Window w;
        QVERIFY(w.child<QRadioButton>("rbEngToChn")->isChecked());
        // Clicking the button that is already checked writes nothing.
        QFile::remove(w.folder.settingsPath());
        QTest::mouseClick(w.child<QRadioButton>("rbEngToChn"), Qt::LeftButton);
        QVERIFY(!QFile::exists(w.folder.settingsPath()));

        QTest::mouseClick(w.child<QRadioButton>("rbChnToEng"), Qt::LeftButton);
        // The file was deleted above, so after the switch it holds exactly one section and one
        // key.
        QCOMPARE(w.folder.readSettings(), QByteArray("[General]\nDirection=1\n"));
        const QLabel *from = w.child<QLabel>("labFrom");
        const QLabel *fromLang = w.child<QLabel>("labFromLang");
        const QLabel *to = w.child<QLabel>("labTo");
        const QLabel *toLang = w.child<QLabel>("labToLang");
        QCOMPARE(fromLang->text(), QStringLiteral("Korean"));
        // Each language label sits 4 pixels right of its caption label, and ImgLoad sits 20 pixels
        // right of the target language label, so the row moves whenever the language text changes
        // width.
        QCOMPARE(fromLang->x(), from->x() + from->width() + 4);
        QCOMPARE(toLang->x(), to->x() + to->width() + 4);
        QCOMPARE(w.child<QLabel>("ImgLoad")->x(), toLang->x() + toLang->width() + 20);
        QCOMPARE(fromLang->y(), 17);
        QCOMPARE(toLang->y(), 223);
        // The language label is sized to its text, which ties the offsets above to the name
        // currently shown.
        QCOMPARE(fromLang->width(), fromLang->sizeHint().width());

        // Both directions are checked in the request itself: ko to en after the switch, then en to
        // ko after switching back.
        w.translate(QStringLiteral("x"));
        QVERIFY(w.service.lastRequest().contains("&sl=ko&tl=en "));
        QTest::mouseClick(w.child<QRadioButton>("rbEngToChn"), Qt::LeftButton);
        QCOMPARE(w.folder.readSettings(), QByteArray("[General]\nDirection=0\n"));
        w.translate(QStringLiteral("x"));
        QVERIFY(w.service.lastRequest().contains("&sl=en&tl=ko "));
    }

    void program_takesNoArguments()
    {
        // WENDRAKE_BIN_DIR is given by the build; if the binary is not there, the test is skipped
        // rather than failed.
        const QString built = QStringLiteral(WENDRAKE_BIN_DIR "/wendrake");
        if (!QFile::exists(built))
            QSKIP("the program is not built");
        ProgramFolder folder;
        // The copy runs from a fresh folder, and HOME is set to that folder as well, so the skin
        // file watched below is the one in that folder.
        QVERIFY(QFile::copy(built, folder.path() + QStringLiteral("wendrake")));
        // The program reads its skin once its window is made, long after Qt
        // would have read the option.
        OpenWatch skinRead(folder.path() + QStringLiteral("aero.she"));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform is chosen through the environment; the program has to ignore the
        // -platform none arguments to get as far as making its window.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), folder.path());
        program.setProcessEnvironment(environment);
        program.start(folder.path() + QStringLiteral("wendrake"),
                      {QStringLiteral("-platform"), QStringLiteral("none")});
        QVERIFY(program.waitForStarted());
        // Had Qt read the option, the program would end at once for want of that platform.
        QTRY_VERIFY_WITH_TIMEOUT(skinRead.openedYet() || program.state() == QProcess::NotRunning, 60000);
        QVERIFY(skinRead.openedYet());
        // The program does not quit by itself, so it is killed and then waited for, which leaves
        // no process behind.
        program.kill();
        program.waitForFinished();
    }

    void preparedProgram_writeBeyondTheSizeLimitIsReported()
    {
        // SIGXFSZ is set back to its default action, which ends the process, so only the handling
        // set up by PrepareApplication can keep the test running.
        std::signal(SIGXFSZ, SIG_DFL);
        PrepareApplication(*qApp);
        Window w;
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // The soft limit becomes the file's current size: any write that grows the file fails,
        // while the old limits are kept so they can be restored.
        limit.rlim_cur = rlim_t(w.folder.readSettings().size());
        setrlimit(RLIMIT_FSIZE, &limit);
        // Writing the direction makes the file grow; without the preparation the signal would end the test.
        QTest::mouseClick(w.child<QRadioButton>("rbChnToEng"), Qt::LeftButton);
        // The limit is restored before any check, because a failing QCOMPARE returns at once and
        // would otherwise leave the later tests limited.
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(w.reports, QStringList{QStringLiteral("Unable to write to ") + w.folder.settingsPath() +
                                        QLatin1Char('.')});
    }

    void direction_writeFailureIsReported()
    {
        Window w;
        // A folder where the settings file should be cannot be written, even by root.
        QVERIFY(QFile::remove(w.folder.settingsPath()));
        QVERIFY(QDir().mkpath(w.folder.settingsPath()));
        QTest::mouseClick(w.child<QRadioButton>("rbChnToEng"), Qt::LeftButton);
        QCOMPARE(w.reports, QStringList{QStringLiteral("Unable to write to ") + w.folder.settingsPath() +
                                        QLatin1Char('.')});
        // Unsaved, the direction still holds, and the labels say which it is.
        QCOMPARE(Params.Direction, 1);
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Korean"));
        QCOMPARE(w.child<QLabel>("labToLang")->text(), QStringLiteral("English"));
    }

    void settingsNotAFile_startWithDefaultsAndSaySo_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("pipe") << QByteArray("pipe");
        // Each row names a kind of special file that not_a_file::make creates at the settings path
        // and that describe reports back.
        QTest::newRow("link to /dev/zero") << QByteArray("link to /dev/zero");
    }

    void settingsNotAFile_startWithDefaultsAndSaySo()
    {
        QFETCH(QByteArray, kind);
        // The last option is a callback that is given the program folder; here it copies the
        // language files and puts the special file where the settings file belongs.
        Window w(MainWindowFixture::Options{QByteArray(), ProgramFolder::ResourceLibrary::Present, true,
                                            [&](const ProgramFolder &folder) {
                                                folder.copyShippedLanguageFiles();
                                                QVERIFY(not_a_file::make(folder.settingsPath(), kind));
                                            }});
        QVERIFY(w.main->isVisible());
        QCOMPARE(
            w.reports,
            QStringList{w.folder.settingsPath() +
                        QStringLiteral(" is a folder, a device or a pipe, not a text file; Wendrake runs "
                                       "with its default settings.")});
        // With the settings unreadable, the window starts from the defaults: English to Korean and
        // no proxy.
        QCOMPARE(Params.Direction, 0);
        QCOMPARE(Params.NoProxy, true);
        QVERIFY(w.child<QRadioButton>("rbEngToChn")->isChecked());
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("&Translate"));
        // Start-up must not replace the special file: it is still of the kind made above.
        QCOMPARE(not_a_file::describe(w.folder.settingsPath()), QString::fromLatin1(kind));
        // A translation still works end to end under the defaults: the queued JSON answer comes
        // back as the result text.
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral("안녕"))));
        w.translate(QStringLiteral("hello"));
        QCOMPARE(w.resultText(), QStringLiteral("안녕"));
    }

    void proxy_fromSettingsIsUsed()
    {
        FakeService proxy;
        // The proxy is a second local service; its port is written into the settings so that the
        // window sends its request through it.
        Window w("[Connection]\nNoProxy=0\nAddress=127.0.0.1\nPort=" + QByteArray::number(proxy.port()) +
                 "\n");
        proxy.enqueue(FakeService::json(answerWith(QStringLiteral("프록시"))));
        w.translate(QStringLiteral("proxy"));
        QCOMPARE(proxy.requestCount(), 1);
        // A request through the proxy carries the absolute URL with the service host in its
        // request line, whereas a direct request carries only the path.
        QVERIFY(proxy.lastRequest().startsWith(
            QByteArray(QByteArray("GET http://") + ServiceHost + "/translate_a/t?")));
        QCOMPARE(w.service.requestCount(), 0);
        QCOMPARE(w.resultText(), QStringLiteral("프록시"));
    }

    void proxy_badPortIsReportedAtShow()
    {
        // The non-numeric port is reported once, at start; the client still gets the address with
        // port 0, and the window shows all the same.
        Window w("[Connection]\nNoProxy=0\nAddress=127.0.0.1\nPort=abc\n");
        QCOMPARE(w.reports,
                 QStringList{QStringLiteral("The proxy port set in Options, 'abc', is not a number.")});
        QCOMPARE(w.main->httpClient().proxy().host, std::string("127.0.0.1"));
        QCOMPARE(w.main->httpClient().proxy().port, 0);
        QVERIFY(w.main->isVisible());
    }
};

// QTEST_MAIN supplies main(), creating the application object and running every slot; the moc
// include compiles the meta-object code for this file's class.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
