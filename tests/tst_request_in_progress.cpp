/*
 * Runs the main window through MainWindowFixture against a FakeService that stalls, to check what
 * the user can do while a translation request is open. translateWhileStalled enqueues a stall and
 * starts the translation. From a 5 ms timer that fires during the request's wait, it runs a
 * callback once the service has the request. The tests use it to check cancelling by button or
 * Escape, that other input given meanwhile is dropped, and that closing the window during the
 * request cancels it.
 */
#include "fake_service.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace wendrake;

namespace {

// A stalled request ends only when the test ends it, however slow the machine.
MainWindowFixture::Options stalling(const QByteArray &settings = {})
{
    MainWindowFixture::Options options{settings};
    // At 300 seconds the client's own read timeout is far beyond how long a test waits.
    options.readTimeoutSeconds = 300;
    return options;
}

// Runs `during` inside the request's wait, once the service holds the
// request, then waits for the request to end.
void translateWhileStalled(MainWindowFixture &w, const QString &text, const std::function<void()> &during)
{
    w.service.enqueue(FakeService::stall());
    bool ran = false;
    QTimer poll;
    // The timer fires while translate waits. requestCount holds the callback back until the fake
    // has the request, and ran lets it run only once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ran || w.service.requestCount() == 0)
            return;
        ran = true;
        during();
    });
    poll.start(5);
    w.translate(text);
    // Fails if translate returned before the callback got its turn.
    QVERIFY(ran);
}

} // namespace

// While a request runs, the user can cancel it or close the window, and
// nothing else they do is held back to run later.
class TestRequestInProgress final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancel_endsTheRequestAtOnce_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }

    void cancel_endsTheRequestAtOnce()
    {
        QFETCH(bool, byEscape);
        MainWindowFixture w(stalling("[General]\nAutoCopy=1\n"));
        // A first, answered translation puts earlier on the clipboard, since AutoCopy is on.
        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"earlier"}]})"));
        w.translate(QStringLiteral("first"));
        QPushButton *translate = w.child<QPushButton>("btnTranslate");
        const QString caption = translate->text();
        QString captionDuring;
        Qt::CursorShape pointerDuring = Qt::ArrowCursor;
        translateWhileStalled(w, QStringLiteral("slow"), [&] {
            captionDuring = translate->text();
            // Caption and pointer are read inside the request, before the cancel.
            pointerDuring = w.main->sourcePane()->viewport()->cursor().shape();
            if (byEscape)
                QTest::keyClick(w.main->sourcePane(), Qt::Key_Escape);
            else
                QTest::mouseClick(translate, Qt::LeftButton);
        });
        QCOMPARE(captionDuring, QStringLiteral("Cancel"));
        QCOMPARE(pointerDuring, Qt::BusyCursor);
        QCOMPARE(translate->text(), caption);
        QCOMPARE(w.main->sourcePane()->viewport()->cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(w.resultText(), QStringLiteral("Translation cancelled."));
        QCOMPARE(w.sourceText(), QStringLiteral("slow"));
        // The service saw the connection closed; the clipboard kept the last result.
        QTRY_COMPARE(w.service.closedByClient(), 1);
        // The cancelled request does not replace the earlier result on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));

        w.service.enqueue(FakeService::json(R"({"sentences":[{"trans":"next"}]})"));
        w.translate(QStringLiteral("again"));
        QCOMPARE(w.resultText(), QStringLiteral("next"));
        // Three requests reached the service: first, the cancelled one and again.
        QCOMPARE(w.service.requestCount(), 3);
    }

    void inputDuringTheRequest_isDroppedNotReplayed()
    {
        MainWindowFixture w(stalling());
        translateWhileStalled(w, QStringLiteral("mine"), [&] {
            QTest::keyClicks(w.main->sourcePane(), QStringLiteral("typed"));
            QTest::mouseClick(w.child<QToolButton>("btnClear"), Qt::LeftButton);
            QTest::mouseClick(w.child<QToolButton>("btnSwap"), Qt::LeftButton);
            QTest::keyClick(w.main.get(), Qt::Key_T, Qt::AltModifier);
            // Escape is the input here that acts, cancelling the request.
            QTest::keyClick(w.main->sourcePane(), Qt::Key_Escape);
        });
        // Nothing the user did during the request runs now.
        QCoreApplication::processEvents();
        // Neither the typed text nor Clear nor Swap changed the source.
        QCOMPARE(w.sourceText(), QStringLiteral("mine"));
        QCOMPARE(w.resultText(), QStringLiteral("Translation cancelled."));
        // Nothing given during the request started a second request afterwards.
        QCOMPARE(w.service.requestCount(), 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void close_duringTheRequest_cancelsAndCloses()
    {
        MainWindowFixture w(stalling());
        bool closed = false;
        // close() is called from inside the request's wait and must return true.
        translateWhileStalled(w, QStringLiteral("text"), [&] { closed = w.main->close(); });
        QVERIFY(closed);
        QVERIFY(!w.main->isVisible());
        // The fake sees the client close the connection.
        QTRY_COMPARE(w.service.closedByClient(), 1);
    }
};

QTEST_MAIN(TestRequestInProgress)
#include "tst_request_in_progress.moc"
