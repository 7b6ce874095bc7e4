/*
 * Checks that texts from a language file and from the settings reach the screen as plain text.
 * Each test puts an HTML image tag into a label caption, a button hint or an error message. The
 * tag points at a path inside a fresh temporary folder. The test then makes the widget paint or
 * show the text and asks the OpenWatch on that path whether anything opened it. A label must hold
 * the tag verbatim, a tool tip must show it escaped, and the message box must show the message
 * unchanged apart from a closing full stop.
 */
#include "error_report.h"
#include "frm_Main.h"
#include "main_window_fixture.h"
#include "open_watch.h"
#include "surroundings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace wendrake;

// Texts from a language file or the settings file are shown as they are:
// markup in them is never read, so it can name no file to load.
class TestPlainText final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languageFileMarkup_isShownAsText()
    {
        QTemporaryDir dir;
        // The probe file is never created; markup read as rich text would make Qt try to load it
        // as an image source.
        const QString probe = dir.filePath(QStringLiteral("probe"));
        OpenWatch watch(probe);
        // The same tag heads each of the three texts, so any one of the places that read markup
        // would touch the probe.
        const QByteArray picture = "<img src=\"" + probe.toUtf8() + "\">";
        MainWindowFixture w(MainWindowFixture::Options{
            "[General]\nDisplayLanguage=Marked\n", ProgramFolder::ResourceLibrary::Present, true,
            [&](const ProgramFolder &folder) {
                folder.writeLanguageFile(QStringLiteral("Marked"),
                                         "[TfrmMain]\nstrEnglish=" + picture + "English\nlabFrom_Caption=" +
                                             picture + "From\nbtnOpen_Hint=" + picture + "Open\n");
            }});
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QString::fromUtf8(picture + "English"));
        QCOMPARE(w.child<QLabel>("labFrom")->text(), QString::fromUtf8(picture + "From"));
        // Painted, and the hint shown as a tool tip.
        w.main->grab();
        auto *open = w.child<QToolButton>("btnOpen");
        // Builds the help event Qt sends on hover, at the same point in local and global terms, so
        // the button shows its hint without a real mouse.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), open->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(open, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        // The hint arrives escaped, so the tool tip shows the angle bracket as a character instead
        // of starting an image.
        QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;img")));
        QToolTip::hideText();
        QVERIFY(!watch.wasOpened());
    }

    void settingsMarkup_inTheErrorBox_isShownAsText()
    {
        QTemporaryDir dir;
        const QString probe = dir.filePath(QStringLiteral("probe"));
        OpenWatch watch(probe);
        const QString failure =
            QStringLiteral("The proxy port set in Options, '<img src=\"%1\"> 80', is not a number")
                .arg(probe);
        QString shown;
        // The zero timer fires once the error box is running its own event loop. The lambda waits
        // for the box, paints it, records its text and accepts it, so ShowErrorReport can return.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box->grab();
            shown = box->text();
            box->accept();
        });
        ShowErrorReport(failure);
        // The message is shown unchanged, tag included, with only a full stop added at the end.
        QCOMPARE(shown, failure + QLatin1Char('.'));
        QVERIFY(!watch.wasOpened());
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plain_text.moc"
