#include "main_window_fixture.h"
#include "main_window_layout.h"

#include <QGroupBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using namespace wendrake;

// Run on a 1280 x 1024 screen at the scale QT_SCALE_FACTOR gives.

namespace {

using Window = MainWindowFixture;

Window::Options skinned()
{
    Window::Options options;
    options.prepare = [](const ProgramFolder &folder) {
        QFile::copy(QStringLiteral(WENDRAKE_BIN_DIR "/aero.she"), folder.path() + QStringLiteral("aero.she"));
    };
    return options;
}

// Whether a line is drawn across `at`: some pixel within two device pixels
// of it, towards `step`, is clearly darker than both the window's face and a
// pane's white.
bool lineDrawn(const QImage &image, QPoint at, QPoint step)
{
    for (int i = -2; i <= 2; ++i) {
        const QPoint p = at + step * i;
        if (image.rect().contains(p) && qGray(image.pixel(p)) < 215)
            return true;
    }
    return false;
}

} // namespace

class TestScaledWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Logical pixels are whole: at 150 % the screen comes out a pixel larger.
        const QSize device = screen->geometry().size() * screen->devicePixelRatio();
        QVERIFY(qAbs(device.width() - 1280) <= 1 && qAbs(device.height() - 1024) <= 1);
    }

    void window_opensWholeOnTheScreen()
    {
        Window w(skinned());
        const QRect screen = w.main->screen()->availableGeometry();
        QVERIFY(screen.contains(w.main->frameGeometry()));
        if (screen.height() >= MainWindowDesignSize.height() + 40) {
            QCOMPARE(w.main->size(), MainWindowDesignSize);
        } else {
            // As tall as the screen holds, and still nothing overlaps.
            QCOMPARE(w.main->width(), MainWindowDesignSize.width());
            QVERIFY(w.main->height() < MainWindowDesignSize.height());
            QVERIFY(w.main->height() >= MainWindowMinimumSize.height());
        }
    }

    // Frames lie on half device pixels at 150 %; each edge must still show.
    void frames_everyEdgeDrawn()
    {
        Window w(skinned());
        const qreal scale = w.main->devicePixelRatio();
        const QImage image = w.main->grab().toImage();
        const auto device = [scale](int logical) { return int(logical * scale); };
        for (const char *name : {"E1", "e2", "rgDirection"}) {
            QRect frame = w.child<QWidget>(name)->geometry();
            if (qstrcmp(name, "rgDirection") == 0) // the frame starts below the title's middle
                frame.setTop(frame.top() + 7);
            const int left = device(frame.left());
            const int right = device(frame.right() + 1) - 1;
            const int top = device(frame.top());
            const int bottom = device(frame.bottom() + 1) - 1;
            // Off the group's title, which interrupts its top edge.
            for (const qreal along : {0.5, 0.7, 0.9}) {
                const int x = left + int((right - left) * along);
                const int y = top + int((bottom - top) * along);
                QVERIFY2(lineDrawn(image, {x, top}, {0, 1}), name);
                QVERIFY2(lineDrawn(image, {x, bottom}, {0, 1}), name);
                QVERIFY2(lineDrawn(image, {left, y}, {1, 0}), name);
                QVERIFY2(lineDrawn(image, {right, y}, {1, 0}), name);
            }
        }
        const int barTop = device(w.child<QStatusBar>("Bar")->y());
        QVERIFY(lineDrawn(image, {image.width() - 40, barTop}, {0, 1}));
    }

    // Every glyph has a picture drawn for this scale or finer: none is blown up.
    void glyphs_haveAPictureForTheScale()
    {
        Window w(skinned());
        const int needed = qCeil(16 * w.main->devicePixelRatio());
        for (QAbstractButton *button : w.main->findChildren<QAbstractButton *>()) {
            if (button->icon().isNull())
                continue;
            const QList<QSize> sizes = button->icon().availableSizes();
            QVERIFY2(
                std::any_of(sizes.begin(), sizes.end(), [needed](QSize s) { return s.width() >= needed; }),
                qPrintable(button->objectName()));
        }
    }
};

QTEST_MAIN(TestScaledWindow)
#include "tst_scaled_window.moc"
