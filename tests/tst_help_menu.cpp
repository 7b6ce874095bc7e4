/*
 * Drives the help menu of the main window: where it opens and what it lists, the home-page and
 * mail actions, the Options dialog closed by its close box or left with a bad port, and the About
 * box closed by three different keys. Each dialog is modal, so the test registers a whenModal
 * action before triggering the menu item; the action runs once the dialog is active, and the
 * checks after the trigger look at what the main window took from the dialog. Options changes
 * reach both the global Params and the main window's HTTP client, and the tests check both.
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

// The help menu: Options, the home page, mail and the About box.
class TestHelpMenu final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpMenu_opensBelowTheButton()
    {
        MainWindowFixture w;
        const QPushButton *help = w.child<QPushButton>("btnHelp");
        // Two pixels below the button's bottom-left corner in screen coordinates: a button at
        // global (100, 50) with height 25 opens the menu at (100, 77).
        QCOMPARE(w.main->helpMenuPosition(), help->mapToGlobal(QPoint(0, help->height() + 2)));
        w.click("btnHelp");
        QMenu *menu = w.main->helpMenu();
        QTRY_VERIFY(menu->isVisible());
        const QList<QAction *> items = menu->actions();
        QStringList shown;
        for (const QAction *item : items) {
            // Separators are written as "-", and the icon check requires an icon on every real
            // item and on no separator.
            shown.append(item->isSeparator() ? QStringLiteral("-") : item->text());
            QCOMPARE(item->icon().isNull(), item->isSeparator());
        }
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("Options"), QStringLiteral("-"), QStringLiteral("Visit Home"),
                              QStringLiteral("Contact Us"), QStringLiteral("-"), QStringLiteral("About")}));
        // Closed before the fixture goes away.
        menu->hide();
    }

    void helpMenu_homePageAndMail()
    {
        MainWindowFixture w;
        // catcher.urls keeps the URLs in the order they were opened, so index 0 is the home page
        // and index 1 the mail link.
        UrlCatcher catcher;
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miWebSite"))->trigger();
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miContactUs"))->trigger();
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0].toString(), QString::fromUtf8(MakerHomePage));
        // The mail link carries the subject as a query after the address, and the whole string is
        // compared exactly.
        QCOMPARE(catcher.urls[1].toString(), QStringLiteral("mailto: ") +
                                                 QString::fromUtf8(MakerMailAddress) +
                                                 QStringLiteral("?subject=Question for Wendrake Translator"));
    }

    void options_closedByItsCloseBox_reappliesEverything()
    {
        // Starts in English with the language files present, so that Korean can be picked in the
        // dialog.
        MainWindowFixture w(MainWindowFixture::Options{
            "[General]\nDisplayLanguage=English\n", ProgramFolder::ResourceLibrary::Present, true,
            [](const ProgramFolder &folder) { folder.copyShippedLanguageFiles(); }});
        // The fake proxy counts requests, which proves the later translation really goes through
        // it.
        FakeService proxy;
        whenModal<TfrmOptions>([&](TfrmOptions *options) {
            auto *languages = options->findChild<QComboBox *>(QStringLiteral("cmbLang"));
            const int korean = languages->findText(QStringLiteral("Korean"));
            languages->setCurrentIndex(korean);
            // setCurrentIndex alone does not emit activated, which Qt sends only for user choices,
            // so the test emits it to run what the dialog hooks to that signal.
            Q_EMIT languages->activated(korean);
            options->findChild<QRadioButton *>(QStringLiteral("rbManuallyProxy"))->click();
            options->findChild<QLineEdit *>(QStringLiteral("edtAddress"))
                ->setText(QStringLiteral("127.0.0.1"));
            options->findChild<QLineEdit *>(QStringLiteral("edtPort"))
                ->setText(QString::number(proxy.port()));
            // Closed by its close box, not by OK; the checks after the trigger show the changes
            // are applied anyway.
            QVERIFY(options->close());
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miOptions"))->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        // No TfrmOptions child remains, so the dialog is deleted after closing, not only hidden.
        QCOMPARE(w.main->findChildren<TfrmOptions *>().size(), 0);
        // The button text comes from the Korean language file, mnemonic marker included.
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("번역(&T)"));
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("영어"));
        QCOMPARE(Params.NoProxy, false);
        // The port reaching the HTTP client proves the proxy settings were applied, not only
        // stored in Params.
        QCOMPARE(w.main->httpClient().proxy().port, int(proxy.port()));
        w.translate(QStringLiteral("through the proxy"));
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
            QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miOptions"))->trigger();
        QCOMPARE(w.reports,
                 QStringList{QStringLiteral("The proxy port set in Options, 'abc', is not a number.")});
        QVERIFY(!QApplication::activeModalWidget());
        // The port text is saved as typed even though it is not a number; only applying it is
        // reported.
        QCOMPARE(IniReadString(SettingsFileName, "Connection", "Port"), std::string("abc"));
        // The host is still applied although the port was refused.
        QCOMPARE(w.main->httpClient().proxy().host, std::string("proxy.local"));
    }

    // Escape closes the dialog; Return and Space press the focused OK button.
    void about_showsProductVersionAndCopyright_data()
    {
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
            // Fixed pixel geometry: the dialog is 362 by 190, OK sits at (146, 164) sized 75 by
            // 25, and the group box at (8, 8) sized 352 by 145.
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
            // OK must hold the focus from the start, or Return and Space would not press it.
            QCOMPARE(about->focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key(closingKey));
            // Checked inside the action, right after the key, so the key itself closes the box.
            QVERIFY(!about->isVisible());
        });
        w.main->helpMenu()->findChild<QAction *>(QStringLiteral("miAbout"))->trigger();
        // Fails if the action never ran, for instance because the box never became modal and
        // active.
        QVERIFY(shown);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN makes the full application the widgets need.
QTEST_MAIN(TestHelpMenu)
#include "tst_help_menu.moc"
