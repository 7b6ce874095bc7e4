#include "glyph_preparation.h"
#include "html_edit.h"

#include <QPointer>
#include <QTest>
#include <QTextDocument>

using namespace wendrake;

namespace {

const QString Characters =
    QStringLiteral("The quick brown fox 0123456789 <&> 다이니지을수에습는로를하없시자일스가정어의파음"
                   "용합서기리사트할인한은션오않터아문있드그위대제만옵보으");

} // namespace

// Readying glyphs draws in the pane's own paint events: nothing of it may
// reach the screen or the document, and it must not outlive the pane.
class TestGlyphPreparation final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preparation_leavesPaneAsItWas()
    {
        TProfDHTMLEdit2 pane;
        pane.resize(300, 120);
        pane.SetPlainText(QStringLiteral("Good morning.\n좋은 아침입니다."));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QImage before = pane.grab().toImage();

        // Each grab paints the pane whole, and with it the next characters.
        QPointer<GlyphPreparation> preparation =
            new GlyphPreparation(pane.viewport(), pane.font(), Characters);
        int grabs = 0;
        while (!preparation.isNull() && grabs++ < 100) {
            QCOMPARE(pane.grab().toImage(), before);
            QCoreApplication::processEvents();
        }
        QVERIFY(preparation.isNull());
        QCOMPARE(pane.GetPlainText(), QStringLiteral("Good morning.\n좋은 아침입니다."));
        QVERIFY(!pane.document()->isModified());
        QVERIFY(!pane.document()->isUndoAvailable());
    }

    void paneClosedWhilePreparing_endsIt()
    {
        auto *pane = new TProfDHTMLEdit2;
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
        QPointer<GlyphPreparation> preparation =
            new GlyphPreparation(pane->viewport(), pane->font(), Characters.repeated(20));
        QCoreApplication::processEvents();
        QVERIFY(!preparation.isNull());
        delete pane;
        QVERIFY(preparation.isNull());
        // Steps it had asked for find nothing to do.
        QTest::qWait(10);
    }
};

QTEST_MAIN(TestGlyphPreparation)
#include "tst_glyph_preparation.moc"
