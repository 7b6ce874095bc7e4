/*
 * Checks the main window's geometry in three parts: the pure layout function LayOutMainWindow, the
 * function FitWindowOnScreens, and the real fixture window. LayOutMainWindow places each named
 * control for a given window size. FitWindowOnScreens picks a client rectangle from a saved place,
 * the frame margins and the screens. The real window must put its children exactly where the
 * layout says and save and restore its place through the settings file. The layout tests compare a
 * larger layout with the design one through FollowedEdges, while the overlap tests check every
 * pair of controls and visible widgets.
 */
#include "main_window_fixture.h"
#include "main_window_layout.h"
#include "window_fit.h"
#include "window_place.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <map>

using namespace wendrake;

namespace {

using Window = MainWindowFixture;

// Maps each control's name to its rectangle; a repeated name would keep only the last one, and the
// size check in the layout test would then fail.
std::map<QString, QRect> placesOf(const MainWindowLayout &layout)
{
    std::map<QString, QRect> places;
    for (const ControlPlace &control : layout.controls)
        places[QLatin1String(control.name)] = control.geometry;
    return places;
}

// The edges a control keeps its distance to when the window grows. Vertical
// ones are the window's top or bottom, or the top or bottom of a pane.
enum class Across { Left, Right, Both };
enum class Along { Top, Bottom, Both, SourceTop, SourceBottom, ResultTop, ResultBoth };

// One row per control, naming the horizontal and vertical edges it follows.
struct Follows
{
    const char *name;
    Across across;
    Along along;
};

// Every control the layout places must appear here, because the layout test compares this count
// with the layout's.
const Follows FollowedEdges[] = {
    {"E1", Across::Both, Along::SourceTop},         {"e2", Across::Both, Along::ResultBoth},
    {"btnOpen", Across::Right, Along::SourceTop},   {"btnClear", Across::Right, Along::SourceTop},
    {"btnSave", Across::Right, Along::SourceTop},   {"btnCopy", Across::Right, Along::SourceTop},
    {"btnPaste", Across::Right, Along::SourceTop},  {"btnSwap", Across::Right, Along::SourceBottom},
    {"btnClear2", Across::Right, Along::ResultTop}, {"btnSave2", Across::Right, Along::ResultTop},
    {"btnCopy2", Across::Right, Along::ResultTop},  {"btnPaste2", Across::Right, Along::ResultTop},
    {"btnPrint", Across::Right, Along::ResultTop},  {"rgDirection", Across::Both, Along::Bottom},
    {"btnHelp", Across::Left, Along::Bottom},       {"btnTranslate", Across::Right, Along::Bottom},
    {"Bar", Across::Both, Along::Bottom},
};

// The distances from a control to the edges it follows: left, right, top, bottom.
QList<int> distances(const Follows &follows, const std::map<QString, QRect> &places, QSize window)
{
    // std::map::at throws for a name the layout does not place.
    const QRect control = places.at(QLatin1String(follows.name));
    const QRect source = places.at(QStringLiteral("E1"));
    const QRect result = places.at(QStringLiteral("e2"));
    const int toLeft = control.left();
    // QRect::right is the last pixel column, left + width - 1, hence the + 1; the same holds for
    // bottom.
    const int toRight = window.width() - (control.right() + 1);
    const int toBottom = window.height() - (control.bottom() + 1);
    QList<int> kept;
    // Across::Right keeps only the right distance and Left only the left one, while Both keeps the
    // two, so the control stretches with the window's width.
    if (follows.across != Across::Right)
        kept << toLeft;
    if (follows.across != Across::Left)
        kept << toRight;
    switch (follows.along) {
    case Along::Top:
        kept << control.top();
        break;
    case Along::Bottom:
        // The top measured from the window's bottom and the bottom gap both stay fixed, so the
        // control moves down with the window without growing.
        kept << control.top() - window.height() << toBottom;
        break;
    case Along::Both:
        // Fixed top and bottom gaps make the control grow with the window's height.
        kept << control.top() << toBottom;
        break;
    case Along::SourceTop:
        kept << control.top() - source.top();
        break;
    case Along::SourceBottom:
        // Measured from the source pane's bottom, so the control moves down as the source pane
        // grows.
        kept << control.top() - source.bottom();
        break;
    case Along::ResultTop:
        kept << control.top() - result.top();
        break;
    case Along::ResultBoth:
        // The top stays a fixed gap below the source pane, and toBottom - (height -
        // result.bottom()) reduces to result.bottom() - control.bottom() - 1, the gap to the
        // result pane's bottom; for e2 itself that is -1 at every size.
        kept << control.top() - source.bottom() << toBottom - (window.height() - result.bottom());
        break;
    }
    return kept;
}

bool sharesPixels(const QRect &a, const QRect &b)
{
    // Only shared pixels count as overlap: rectangles that merely adjoin do not intersect.
    return a.intersects(b);
}

} // namespace

class TestWindowSize final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_larger_panesGrowAndControlsKeepTheirEdges_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider") << QSize(700, 545);
        QTest::newRow("taller") << QSize(528, 800);
        // The design size plus one pixel each way, so the single extra pixel of height must go to
        // one of the panes.
        QTest::newRow("one more each way") << QSize(529, 546);
        QTest::newRow("odd extra height") << QSize(900, 700);
        QTest::newRow("whole screen") << QSize(1920, 1050);
    }

    void layout_larger_panesGrowAndControlsKeepTheirEdges()
    {
        QFETCH(QSize, size);
        const std::map<QString, QRect> design = placesOf(LayOutMainWindow(MainWindowDesignSize));
        const MainWindowLayout layout = LayOutMainWindow(size);
        const std::map<QString, QRect> larger = placesOf(layout);
        // Every placed control has an entry in FollowedEdges.
        QCOMPARE(larger.size(), std::size(FollowedEdges));

        const int extraWidth = size.width() - MainWindowDesignSize.width();
        const int extraHeight = size.height() - MainWindowDesignSize.height();
        const QRect source = larger.at(QStringLiteral("E1"));
        const QRect result = larger.at(QStringLiteral("e2"));
        for (const QRect &pane : {source, result})
            QCOMPARE(pane.width(), 478 + extraWidth);
        QCOMPARE(source.height() + result.height(), 360 + extraHeight);
        // The extra height is shared between the panes at most one pixel apart; the 155 extra
        // pixels of the 900 x 700 row cannot split evenly.
        QVERIFY(qAbs(source.height() - result.height()) <= 1);

        for (const Follows &follows : FollowedEdges) {
            const QList<int> before = distances(follows, design, MainWindowDesignSize);
            const QList<int> after = distances(follows, larger, size);
            QVERIFY2(before == after, follows.name);
        }
        // The caption row keeps its design gap of 7 pixels below the source pane.
        QCOMPARE(layout.resultCaptionTop - source.bottom(), 223 - 216);
    }

    void layout_nothingOverlaps_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("minimum") << MainWindowMinimumSize;
        QTest::newRow("minimum width") << QSize(MainWindowMinimumSize.width(), 545);
        QTest::newRow("minimum height") << QSize(528, MainWindowMinimumSize.height());
        QTest::newRow("just over the minimum") << MainWindowMinimumSize + QSize(1, 1);
        QTest::newRow("half way down") << QSize(520, 495);
        // 640 x 482 is the client rectangle that fit_data expects on first start for 1280 x 1024
        // at 200 %.
        QTest::newRow("200 % on 1280 x 1024, title bar") << QSize(640, 482);
        QTest::newRow("design") << MainWindowDesignSize;
        QTest::newRow("tall and narrow") << QSize(MainWindowMinimumSize.width(), 1000);
        QTest::newRow("under the minimum") << QSize(100, 100);
    }

    void layout_nothingOverlaps()
    {
        QFETCH(QSize, size);
        const MainWindowLayout layout = LayOutMainWindow(size);
        // Sizes under the minimum are checked against the minimum, the smallest size the layout
        // fills.
        const QRect window(QPoint(), size.expandedTo(MainWindowMinimumSize));
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const ControlPlace &control = layout.controls[i];
            QVERIFY2(window.contains(control.geometry), control.name);
            for (std::size_t j = i + 1; j < layout.controls.size(); ++j)
                QVERIFY2(!sharesPixels(control.geometry, layout.controls[j].geometry),
                         qPrintable(
                             QStringLiteral("%1 and %2")
                                 .arg(QLatin1String(control.name), QLatin1String(layout.controls[j].name))));
        }
        const std::map<QString, QRect> places = placesOf(layout);
        // The result pane's caption row lies between the panes.
        QVERIFY(layout.resultCaptionTop > places.at(QStringLiteral("E1")).bottom());
        // 14 pixels are kept for the caption row above the result pane.
        QVERIFY(layout.resultCaptionTop + 14 <= places.at(QStringLiteral("e2")).top());
        // The direction group holds its radio buttons (the second ends at 454).
        QVERIFY(places.at(QStringLiteral("rgDirection")).width() >= 454 + 8);
    }

    void window_resized_controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(760, 690);
        QTest::newRow("minimum") << MainWindowMinimumSize;
        QTest::newRow("under the minimum") << QSize(300, 300);
    }

    void window_resized_controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QSize, size);
        Window w;
        w.main->resize(size);
        // Resizing below the minimum leaves the window at the minimum, and the children must match
        // the layout for the size the window actually got.
        QCOMPARE(w.main->size(), size.expandedTo(MainWindowMinimumSize));
        const MainWindowLayout layout = LayOutMainWindow(w.main->size());
        for (const ControlPlace &control : layout.controls)
            QCOMPARE(w.child<QWidget>(control.name)->geometry(), control.geometry);
        // The captions keep their gap to their texts; nothing the window
        // shows overlaps another, whatever their texts made them.
        QCOMPARE(w.child<QLabel>("labTo")->y(), layout.resultCaptionTop);
        QCOMPARE(w.child<QLabel>("labToLang")->y(), layout.resultCaptionTop);
        QCOMPARE(w.child<QLabel>("ImgLoad")->y(), layout.resultCaptionTop);
        // labToLang sits five pixels right of labTo, whatever width labTo's text gave it.
        QCOMPARE(w.child<QLabel>("labToLang")->x(), w.child<QLabel>("labTo")->geometry().right() + 5);
        QList<QWidget *> shown;
        // Only direct children visible within the window take part; hidden children may overlap.
        for (QWidget *child : w.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(w.main.get()))
                shown.append(child);
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QVERIFY2(w.main->rect().contains(shown[i]->geometry()), qPrintable(shown[i]->objectName()));
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY2(
                    !sharesPixels(shown[i]->geometry(), shown[j]->geometry()),
                    qPrintable(shown[i]->objectName() + QStringLiteral(" and ") + shown[j]->objectName()));
        }
    }

    void window_canBeMaximised()
    {
        Window w;
        w.main->showMaximized();
        // Maximising goes through the window system, so the checks wait for it.
        QTRY_VERIFY(w.main->isMaximized());
        QTRY_VERIFY(w.main->width() > MainWindowDesignSize.width());
        const QRect result = w.child<QWidget>("e2")->geometry();
        // The direction group stays three pixels below the result pane, and the bar reaches the
        // window's last row.
        QCOMPARE(w.child<QWidget>("rgDirection")->y(), result.bottom() + 3);
        QCOMPARE(w.child<QWidget>("Bar")->geometry().bottom(), w.main->height() - 1);
    }

    void fit_data()
    {
        // Each row gives the saved position (none on first start), the client size, the frame
        // margins, the screens' available rectangles and the expected client rectangle.
        QTest::addColumn<std::optional<QPoint>>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QSize design = MainWindowDesignSize;
        const QMargins titleBar(0, 30, 0, 0);
        const QMargins framed(4, 28, 4, 4);
        const QRect full(0, 0, 1920, 1050);
        const QRect twice(0, 0, 640, 512); // 1280 x 1024 at 200 %
        const QRect left(-1280, 0, 1280, 1024);
        // The 528 x 575 frame centred on 1920 x 1050 has its top-left at (696, 237), and the
        // client starts 30 lower, at y 267.
        QTest::newRow("first start: centred")
            << std::optional<QPoint>() << design << titleBar << QList{full} << QRect(696, 267, 528, 545);
        // The 512-high screen cannot hold 545 plus the 30 of the title bar, so the height shrinks
        // to 482 and the client starts just below the title bar; x is (640 - 528) / 2 = 56.
        QTest::newRow("first start at 200 %: as tall as the screen holds")
            << std::optional<QPoint>() << design << titleBar << QList{twice} << QRect(56, 30, 528, 482);
        QTest::newRow("first start at 150 %: whole size")
            << std::optional<QPoint>() << design << titleBar << QList{QRect(0, 0, 853, 682)}
            << QRect(163, 83, 528, 545);
        QTest::newRow("saved, on the screen") << std::optional(QPoint(100, 80)) << QSize(700, 600) << framed
                                              << QList{full} << QRect(100, 80, 700, 600);
        // The 708 x 632 frame is centred on the first screen: frame top-left (606, 209), client
        // (610, 237).
        QTest::newRow("saved, off every screen: centred")
            << std::optional(QPoint(5000, 4000)) << QSize(700, 600) << framed << QList{full, left}
            << QRect(610, 237, 700, 600);
        // A frame starting at x 1920 lies wholly off the 1920-wide screen, so it is centred as
        // well.
        QTest::newRow("saved, just off the right edge: centred")
            << std::optional(QPoint(1924, 80)) << QSize(700, 600) << framed << QList{full}
            << QRect(610, 237, 700, 600);
        QTest::newRow("saved, on the screen left of the primary")
            << std::optional(QPoint(-1000, 100)) << QSize(700, 600) << framed << QList{full, left}
            << QRect(-1000, 100, 700, 600);
        // The frame is pushed back inside: its right edge at 1919 gives frame left 1212 and client
        // 1216, and its bottom at 1049 gives frame top 418 and client 446.
        QTest::newRow("saved, half off the bottom right: moved in")
            << std::optional(QPoint(1600, 900)) << QSize(700, 600) << framed << QList{full}
            << QRect(1216, 446, 700, 600);
        // The frame spans -304 to 403, which is 404 columns on the primary screen against 304 on
        // the left one, so it moves onto the primary with frame left 0 and client left 4.
        QTest::newRow("saved, across two screens: onto the one it covers most")
            << std::optional(QPoint(-300, 100)) << QSize(700, 600) << framed << QList{full, left}
            << QRect(4, 100, 700, 600);
        // Shrunk to the screen less the frame, 1920 - 8 by 1050 - 32, with the frame at the
        // screen's corner.
        QTest::newRow("saved, larger than the screen: shrunk")
            << std::optional(QPoint(0, 28)) << QSize(3000, 2000) << framed << QList{full}
            << QRect(4, 28, 1912, 1018);
        // The minimum size is kept even though the screen cannot hold it, and it is placed at the
        // screen's corner below the title bar.
        QTest::newRow("a screen smaller than the minimum: the minimum, from its corner")
            << std::optional<QPoint>() << design << titleBar << QList{QRect(0, 0, 400, 300)}
            << QRect(QPoint(0, 30), MainWindowMinimumSize);
    }

    void fit()
    {
        QFETCH(std::optional<QPoint>, position);
        QFETCH(QSize, size);
        QFETCH(QMargins, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(FitWindowOnScreens(position, size, MainWindowMinimumSize, frame, screens), expected);
    }

    void place_savedAtClose_restoredAtStart()
    {
        QRect left;
        {
            // This window is destroyed at the closing brace, before the second window reads the
            // settings.
            Window w;
            w.main->setGeometry(QRect(70, 90, 610, 470));
            QVERIFY(w.main->close());
            left = w.main->geometry();
            QCOMPARE(left.size(), QSize(610, 470));
            const std::optional<WindowPlace> saved = ReadWindowPlace(w.folder.settingsFile());
            QVERIFY(saved);
            QCOMPARE(saved->geometry, left);
            QVERIFY(!saved->maximized);
        }
        // The second window is built from the saved values as settings and must come back at the
        // same rectangle, with e2 laid out for that size.
        Window again(QStringLiteral("[Window]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
                         .arg(left.x())
                         .arg(left.y())
                         .arg(left.width())
                         .arg(left.height())
                         .toUtf8());
        QCOMPARE(again.main->geometry(), left);
        QCOMPARE(again.child<QWidget>("e2")->geometry(),
                 placesOf(LayOutMainWindow(left.size())).at(QStringLiteral("e2")));
    }

    void place_maximisedAtClose_keepsTheNormalPlace()
    {
        QRect normal;
        {
            Window w;
            w.main->setGeometry(QRect(60, 80, 600, 480));
            // The normal rectangle is taken before maximising, because a maximised window reports
            // its maximised geometry.
            normal = w.main->geometry();
            w.main->showMaximized();
            QTRY_VERIFY(w.main->isMaximized());
            QVERIFY(w.main->close());
            const std::optional<WindowPlace> saved = ReadWindowPlace(w.folder.settingsFile());
            QVERIFY(saved);
            QCOMPARE(saved->geometry, normal);
            // A maximised window saves its normal rectangle together with the maximised flag.
            QVERIFY(saved->maximized);
        }
        Window again(QByteArrayLiteral("[Window]\nLeft=60\nTop=80\nWidth=600\nHeight=480\nMaximized=1\n"));
        QTRY_VERIFY(again.main->isMaximized());
        again.main->showNormal();
        // Leaving the maximised state brings back the saved normal rectangle.
        QTRY_COMPARE(again.main->geometry(), normal);
    }

    void place_fromSettings_onlyWhereItFits_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QSize>("size"); // centred at this size; none: the whole screen
        QTest::newRow("off every screen")
            << QByteArray("Left=20000\nTop=20000\nWidth=600\nHeight=480") << QSize(600, 480);
        QTest::newRow("far left and up")
            << QByteArray("Left=-9000\nTop=-9000\nWidth=600\nHeight=480") << QSize(600, 480);
        // A size too large for the screen makes the frame fill the available screen exactly.
        QTest::newRow("larger than the screen")
            << QByteArray("Left=0\nTop=0\nWidth=9000\nHeight=9000") << QSize();
        // An unreadable or non-positive value drops the saved place, and the window opens centred
        // at the design size.
        QTest::newRow("not numbers") << QByteArray("Left=a\nTop=40\nWidth=600\nHeight=480")
                                     << MainWindowDesignSize;
        QTest::newRow("no size") << QByteArray("Left=40\nTop=40\nWidth=0\nHeight=-5") << MainWindowDesignSize;
    }

    void place_fromSettings_onlyWhereItFits()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QSize, size);
        Window w(QByteArrayLiteral("[Window]\n") + settings + '\n');
        // Checked against the primary screen's available area.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = w.main->frameGeometry();
        if (!size.isValid()) {
            QCOMPARE(frame, screen);
            return;
        }
        QVERIFY(screen.contains(frame));
        QCOMPARE(w.main->size(), size);
        // Centring may be off by one pixel because halving uses integers.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
    }
};

QTEST_MAIN(TestWindowSize)
#include "tst_window_size.moc"
