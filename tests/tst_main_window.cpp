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

namespace {

const QString Mark = QLatin1String(ContentTypeMark);

QByteArray answerWith(const QString &trans)
{
    QString escaped = trans;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(escaped).toUtf8();
}

using Window = MainWindowFixture;

} // namespace

// A window with panels, to watch the base form's creation step.
class PanelWindow final : public TfrmRoot
{
public:
    PanelWindow()
    {
        coloured = new QFrame(this);
        QPalette red = coloured->palette();
        red.setColor(coloured->backgroundRole(), Qt::red);
        coloured->setPalette(red);
        plain = new QFrame(this);
        label = new QLabel(this);
        label->setPalette(red);
        FormCreate();
    }
    QFrame *coloured;
    QFrame *plain;
    QLabel *label;
};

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
        Window w;
        TfrmMain *main = w.main.get();
        QCOMPARE(main->size(), QSize(528, 545));
        QVERIFY(main->minimumSize().width() < 528 && main->minimumSize().height() < 545);
        QVERIFY(main->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(main->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(main->windowTitle(), QStringLiteral("FREE Wendrake Translator"));
        QCOMPARE(ApplicationTitle(), QStringLiteral("Wendrake"));
        QCOMPARE(main->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(main->font().pixelSize(), 12);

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
            const QWidget *widget = w.child<QWidget>(control.name);
            QVERIFY2(widget, control.name);
            QCOMPARE(widget->geometry(), control.geometry);
        }
        QCOMPARE(w.child<QRadioButton>("rbEngToChn")->parentWidget(), w.child<QGroupBox>("rgDirection"));
        QCOMPARE(w.child<QLabel>("labFrom")->pos(), QPoint(9, 17));
        QCOMPARE(w.child<QLabel>("labTo")->pos(), QPoint(9, 223));
        QCOMPARE(w.child<QLabel>("ImgLoad")->y(), 223);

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

        QCOMPARE(w.child<QPushButton>("btnTranslate")->toolTip(), QStringLiteral("Ctrl+Enter"));
        QCOMPARE(w.child<QPushButton>("btnHelp")->toolTip(), QStringLiteral("F1"));

        // Tab order: each pane with the buttons beside it, the direction, Help, Translate.
        const char *order[] = {"E1",       "btnOpen",    "btnClear",  "btnSave",      "btnCopy",  "btnPaste",
                               "btnSwap",  "e2",         "btnClear2", "btnSave2",     "btnCopy2", "btnPaste2",
                               "btnPrint", "rbEngToChn", "btnHelp",   "btnTranslate", "E1"};
        w.child<QWidget>("E1")->setFocus();
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(order[i]));
        }
    }

    void blankSource_sendsNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks, tabs and line breaks") << QStringLiteral("  \t\n \r\n ");
    }

    void blankSource_sendsNothing()
    {
        QFETCH(QString, source);
        Window w;
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<div>earlier</div>"));
        w.main->sourcePane()->setFocus();
        w.translate(source);
        QCOMPARE(w.service.requestCount(), 0);
        QCOMPARE(w.main->lastSource(), QString());
        QCOMPARE(w.resultText(), QStringLiteral("earlier"));
        QCOMPARE(w.main->sourcePane()->GetPlainText(),
                 source.isEmpty() ? QString() : QStringLiteral("  \t\n \n "));
        QCOMPARE(QApplication::focusWidget(), w.main->resultPane());
        QVERIFY(w.reports.isEmpty());
    }

    void translate_success_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("lastSource");
        QTest::addColumn<QByteArray>("sentText");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << QStringLiteral("  Good morning \n") << QStringLiteral("Good morning")
                               << QByteArray("text=Good+morning&") << answerWith(QStringLiteral("좋은 아침"))
                               << QStringLiteral("좋은 아침") << QStringLiteral("좋은 아침");
        QTest::newRow("no-break spaces are not blank")
            << QStringLiteral("\u00a0\u00a0") << QStringLiteral("\u00a0\u00a0")
            << QByteArray("text=%C2%A0%C2%A0&") << answerWith(QStringLiteral("x")) << QStringLiteral("x")
            << QStringLiteral("x");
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
        Window w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(answer));
        w.translate(source);
        QCOMPARE(w.service.requestCount(), 1);
        QVERIFY(w.service.lastRequest().contains(sentText));
        QCOMPARE(w.main->lastSource(), lastSource);
        QCOMPARE(w.resultText(), shown);
        QCOMPARE(w.main->resultPane()->GetHTMLSource(),
                 Mark + QLatin1String("<div>") + result + QLatin1String("</div>"));
        // The clipboard takes the text shown, not the markup behind it.
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        QCOMPARE(w.main->lastResult(), shown);
        QVERIFY(w.reports.isEmpty());
    }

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
        const int send = int(FakeService::Reply::Kind::Send);
        const int closed = int(FakeService::Reply::Kind::CloseWithoutAnswer);
        // A failed translation leaves the buffer as it was.
        QTest::newRow("parse failure, automatic copy on")
            << true << send << QStringLiteral("ERROR: Failed to parse translation results.");
        QTest::newRow("parse failure, automatic copy off")
            << false << send << QStringLiteral("ERROR: Failed to parse translation results.");
        QTest::newRow("connection closed, automatic copy on")
            << true << closed << QStringLiteral("Internet Connection Closed.");
    }

    void translate_failure()
    {
        QFETCH(bool, autoCopy);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        Window w("[General]\nAutoCopy=1\n");
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral("first"))));
        w.translate(QStringLiteral("a"));
        QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        Params.AutoCopy = autoCopy;
        w.service.enqueue(FakeService::Reply{FakeService::Reply::Kind(kind), "<html>not json</html>"});
        w.translate(QStringLiteral("b"));
        QCOMPARE(w.resultText(), shown);
        QCOMPARE(w.main->resultPane()->GetHTMLSource(),
                 Mark + QLatin1String("<div>") + shown + QLatin1String("</div>"));
        // A failure leaves the clipboard, and what the automatic paste compares it with, alone.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied elsewhere"));
        QCOMPARE(w.main->lastResult(), QStringLiteral("first"));
        QCOMPARE(w.main->sourcePane()->GetPlainText(), QStringLiteral("b"));
        QCOMPARE(w.main->lastSource(), QStringLiteral("b"));
        QVERIFY(w.reports.isEmpty());
        QVERIFY(!w.child<QLabel>("ImgLoad")->movie());
    }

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
        QTest::newRow("ampersand then lt stays an ampersand")
            << QStringLiteral("\\u0026amp;lt;") << QStringLiteral("&lt;");
        QTest::newRow("many in one word") << QStringLiteral("\\u003d\\u003d\\u003d") << QStringLiteral("===");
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

    void translate_withoutResourceLibrary_reportsAndSendsNothing()
    {
        Window w(Window::Options{{}, ProgramFolder::ResourceLibrary::Missing});
        w.main->resultPane()->LoadHTMLSource(QStringLiteral("<div>earlier</div>"));
        w.translate(QStringLiteral("Hello"));
        QCOMPARE(w.reports, QStringList{QStringLiteral("Resource BAR not found.")});
        QCOMPARE(w.service.requestCount(), 0);
        QCOMPARE(w.resultText(), QString());
        QCOMPARE(w.main->lastSource(), QStringLiteral("Hello"));
        QVERIFY(!w.child<QLabel>("ImgLoad")->movie());
    }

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
            if (w.service.requestCount() == 0 || looked)
                return;
            looked = true;
            QVERIFY(image->movie() && image->movie()->state() == QMovie::Running);
            const int first = image->movie()->currentFrameNumber();
            QTRY_VERIFY(image->movie()->currentFrameNumber() != first);
            // Clicks that arrive during the request (a mnemonic's delayed click) start nothing.
            w.child<QToolButton>("btnClear")->click();
            w.main->helpMenu()->actions().constFirst()->trigger();
            w.service.release();
        });
        during.start(10);
        w.translate(QStringLiteral("x"));
        during.stop();
        QVERIFY(looked);
        QCOMPARE(w.sourceText(), QStringLiteral("x"));
        QCOMPARE(w.service.requestCount(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.resultText(), QStringLiteral("done"));
        QVERIFY(!image->movie());
        QVERIFY(image->pixmap().isNull());
    }

    void translate_markupFromServiceFetchesNothing()
    {
        Window w;
        // A named pipe on the local disk, named in every way markup can name a picture.
        QTemporaryDir folder;
        const QString probe = folder.filePath(QStringLiteral("probe"));
        OpenWatch watch(probe);
        const QString workingFolder = QDir::currentPath();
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
        QCOMPARE(w.service.requestCount(), 1);
        QVERIFY(w.resultText().contains(QStringLiteral("link")));
        QVERIFY(!watch.wasOpened());
    }

    void translate_enterAndAltT()
    {
        Window w;
        w.main->sourcePane()->setPlainText(QStringLiteral("x"));
        w.child<QRadioButton>("rbEngToChn")->setFocus();
        QTest::keyClick(w.child<QRadioButton>("rbEngToChn"), Qt::Key_Return);
        QCOMPARE(w.service.requestCount(), 1);
        // A mnemonic presses its button after a short visible push.
        QTest::keyClick(w.main.get(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(w.service.requestCount(), 2);
        // Enter in the source pane is a line break, not a command.
        w.main->sourcePane()->setFocus();
        QTest::keyClick(w.main->sourcePane(), Qt::Key_Return);
        QCOMPARE(w.service.requestCount(), 2);
    }

    void direction_fromFileIsNormalised()
    {
        Window w("[General]\nDirection=7\n");
        QVERIFY(w.child<QRadioButton>("rbChnToEng")->isChecked());
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Korean"));
        QCOMPARE(w.child<QLabel>("labToLang")->text(), QStringLiteral("English"));
        QCOMPARE(Params.Direction, 1);
        QVERIFY(w.folder.readSettings().contains("Direction=1"));
        w.translate(QStringLiteral("안녕"));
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
        QCOMPARE(w.folder.readSettings(), QByteArray("[General]\nDirection=1\n"));
        const QLabel *from = w.child<QLabel>("labFrom");
        const QLabel *fromLang = w.child<QLabel>("labFromLang");
        const QLabel *to = w.child<QLabel>("labTo");
        const QLabel *toLang = w.child<QLabel>("labToLang");
        QCOMPARE(fromLang->text(), QStringLiteral("Korean"));
        QCOMPARE(fromLang->x(), from->x() + from->width() + 4);
        QCOMPARE(toLang->x(), to->x() + to->width() + 4);
        QCOMPARE(w.child<QLabel>("ImgLoad")->x(), toLang->x() + toLang->width() + 20);
        QCOMPARE(fromLang->y(), 17);
        QCOMPARE(toLang->y(), 223);
        QCOMPARE(fromLang->width(), fromLang->sizeHint().width());

        w.translate(QStringLiteral("x"));
        QVERIFY(w.service.lastRequest().contains("&sl=ko&tl=en "));
        QTest::mouseClick(w.child<QRadioButton>("rbEngToChn"), Qt::LeftButton);
        QCOMPARE(w.folder.readSettings(), QByteArray("[General]\nDirection=0\n"));
        w.translate(QStringLiteral("x"));
        QVERIFY(w.service.lastRequest().contains("&sl=en&tl=ko "));
    }

    void program_takesNoArguments()
    {
        const QString built = QStringLiteral(WENDRAKE_BIN_DIR "/wendrake");
        if (!QFile::exists(built))
            QSKIP("the program is not built");
        ProgramFolder folder;
        QVERIFY(QFile::copy(built, folder.path() + QStringLiteral("wendrake")));
        // The program reads its skin once its window is made, long after Qt
        // would have read the option.
        OpenWatch skinRead(folder.path() + QStringLiteral("aero.she"));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), folder.path());
        program.setProcessEnvironment(environment);
        program.start(folder.path() + QStringLiteral("wendrake"),
                      {QStringLiteral("-platform"), QStringLiteral("none")});
        QVERIFY(program.waitForStarted());
        // Had Qt read the option, the program would end at once for want of that platform.
        QTRY_VERIFY_WITH_TIMEOUT(skinRead.openedYet() || program.state() == QProcess::NotRunning, 60000);
        QVERIFY(skinRead.openedYet());
        program.kill();
        program.waitForFinished();
    }

    void preparedProgram_writeBeyondTheSizeLimitIsReported()
    {
        std::signal(SIGXFSZ, SIG_DFL);
        PrepareApplication(*qApp);
        Window w;
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = rlim_t(w.folder.readSettings().size());
        setrlimit(RLIMIT_FSIZE, &limit);
        // Writing the direction makes the file grow; without the preparation the signal would end the test.
        QTest::mouseClick(w.child<QRadioButton>("rbChnToEng"), Qt::LeftButton);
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
        QTest::newRow("link to /dev/zero") << QByteArray("link to /dev/zero");
    }

    void settingsNotAFile_startWithDefaultsAndSaySo()
    {
        QFETCH(QByteArray, kind);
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
        QCOMPARE(Params.Direction, 0);
        QCOMPARE(Params.NoProxy, true);
        QVERIFY(w.child<QRadioButton>("rbEngToChn")->isChecked());
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("&Translate"));
        QCOMPARE(not_a_file::describe(w.folder.settingsPath()), QString::fromLatin1(kind));
        w.service.enqueue(FakeService::json(answerWith(QStringLiteral("안녕"))));
        w.translate(QStringLiteral("hello"));
        QCOMPARE(w.resultText(), QStringLiteral("안녕"));
    }

    void proxy_fromSettingsIsUsed()
    {
        FakeService proxy;
        Window w("[Connection]\nNoProxy=0\nAddress=127.0.0.1\nPort=" + QByteArray::number(proxy.port()) +
                 "\n");
        proxy.enqueue(FakeService::json(answerWith(QStringLiteral("프록시"))));
        w.translate(QStringLiteral("proxy"));
        QCOMPARE(proxy.requestCount(), 1);
        QVERIFY(proxy.lastRequest().startsWith(
            QByteArray(QByteArray("GET http://") + ServiceHost + "/translate_a/t?")));
        QCOMPARE(w.service.requestCount(), 0);
        QCOMPARE(w.resultText(), QStringLiteral("프록시"));
    }

    void proxy_badPortIsReportedAtShow()
    {
        Window w("[Connection]\nNoProxy=0\nAddress=127.0.0.1\nPort=abc\n");
        QCOMPARE(w.reports,
                 QStringList{QStringLiteral("The proxy port set in Options, 'abc', is not a number.")});
        QCOMPARE(w.main->httpClient().proxy().host, std::string("127.0.0.1"));
        QCOMPARE(w.main->httpClient().proxy().port, 0);
        QVERIFY(w.main->isVisible());
    }

    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks and breaks") << QStringLiteral(" \t\r\n a b \n\t") << QStringLiteral("a b");
        QTest::newRow("control characters") << QStringLiteral("\x01\x1f"
                                                              "x"
                                                              "\x7f")
                                            << QStringLiteral("x\x7f");
        QTest::newRow("only blanks") << QStringLiteral(" \t\n") << QString();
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

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
