/*
 * Checks the pure text functions that turn a translation service's answer into markup for the
 * result pane. SanitizeTranslationMarkup handles answers that carry HTML, and
 * PlainTranslationMarkup handles plain text. Data rows pin down which elements, attributes,
 * entities and service escapes survive. The other tests check the limits on nesting depth,
 * unbroken run length and block size through DeepestInlineNesting, LongestUnbrokenRun,
 * LinesBlockLength and LongestBlock. No widgets are involved, so the test runs without an
 * application object.
 */
#include "translation_markup.h"

#include <QTest>

using namespace wendrake;

namespace {

// InsertedBreak as a one-character string, used to build the expected outputs.
const QString Break{QChar(InsertedBreak)};

} // namespace

// What of a service's markup reaches the result pane.
class TestTranslationMarkup final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sanitize_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("safe");
        // Rows are written as UTF-8 literals and converted to QString here.
        const auto row = [](const char *name, const char *markup, const char *safe) {
            QTest::newRow(name) << QString::fromUtf8(markup) << QString::fromUtf8(safe);
        };
        row("plain text", "좋은 아침", "좋은 아침");
        // Every spelling of a break, including the stray </br>, comes out as a plain <br>.
        row("line breaks", "하나.<br>둘.<BR/>셋<br />넷</br>", "하나.<br>둘.<br>셋<br>넷<br>");
        row("kept inline elements",
            "<b>b</b><strong>s</strong><i>i</i><em>e</em><u>u</u><s>x</s>H<sub>2</sub>O<sup>+</sup>",
            "<b>b</b><strong>s</strong><i>i</i><em>e</em><u>u</u><s>x</s>H<sub>2</sub>O<sup>+</sup>");
        // Markup inside an attribute value never leaks out, because the whole attribute is
        // dropped.
        row("attributes dropped",
            "<b style=\"line-height:100000000%\" title='<img src=x>' onclick=go()>a</b>", "<b>a</b>");
        row("other elements dropped, text kept",
            "<span title=\"<img src='/dev/zero'>\">x</span> <a href=\"file:///etc/passwd\">y</a> <font "
            "color=red>z</font>",
            "x y z");
        // Pictures and embeddings go together with their contents: the o inside the object is
        // dropped too.
        row("pictures and embeddings dropped",
            "a<img src=\"/dev/zero\"><embed src=x>b<object data=y>o</object>c", "abc");
        row("contents dropped whole",
            "<script>alert('<b>')</script>a<style>p{background:url(/x)}</style>b<iframe src=x>i</iframe>c"
            "<title>t</title><template><b>t</b></template><head><meta></head>d",
            "abcd");
        // With no closing tag, everything after the opening script tag counts as its content.
        row("unclosed script drops the rest", "a<script>b", "a");
        row("comments and instructions", "a<!-- <b>x</b> -->b<?php x ?>c<!DOCTYPE html>d", "abcd");
        row("blocks become line breaks", "<p>one</p><p>two</p><div>three<div>four</div></div>five",
            "one<br>two<br>three<br>four<br>five");
        // Breaks do not pile up: adjacent block edges give a single <br>.
        row("nested blocks, one break", "<div><div><div>a</div></div></div><div><div>b</div></div>",
            "a<br>b");
        // Cells in a row are joined by a blank, and rows by a line break.
        row("table cells separated",
            "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td>d</td></tr></table>", "a b<br>c d");
        // Only &lt;, &gt; and &amp; stay as entities; every other known entity becomes its
        // character.
        row("entities", "&lt;b&gt; &amp; &quot;q&quot; &#39;&#x41;&#66;&eacute;&nbsp;&hellip;",
            "&lt;b&gt; &amp; \"q\" 'AB\u00e9\u00a0\u2026");
        // An ampersand that does not start a known entity is escaped, so it shows as written.
        row("unknown and broken entities shown as written", "&bogus; & &#; &#xZ; a&b",
            "&amp;bogus; &amp; &amp;#; &amp;#xZ; a&amp;b");
        // Zero, a value above U+10FFFF, a surrogate and a number too large for any integer each
        // become U+FFFD.
        row("numeric entity out of range", "&#0;&#1114112;&#xd800;&#99999999999999999999;",
            "\ufffd\ufffd\ufffd\ufffd");
        row("a lone less-than sign", "1 < 2 > 0", "1 &lt; 2 &gt; 0");
        // The service's backslash-u escapes are decoded, and markup characters among them come out
        // as entities.
        row("the service's escapes", "\\u0026lt;b\\u0026gt; \\u0026quot;\\u0026amp;\\u003d\\u0026#39;",
            "&lt;b&gt; \"&amp;='");
        row("escapes in any case", "\\U0026LT;\\u003D", "&lt;=");
        row("escapes back to back", "\\u003d\\u003d\\u003d\\u003d", "====");
        row("an escaped ampersand before lt stays", "\\u0026amp;lt;", "&amp;lt;");
        // Escape decoding runs after entities are resolved, so an escape whose backslash is
        // spelled &#92; or &#x5c; still decodes.
        row("escapes written with entities", "&#92;u003d &#x5c;u0026lt;", "= &lt;");
        // Escape decoding also runs on text joined across dropped elements.
        row("escapes across a dropped element", "\\u00<span>3d</span>", "=");
        // A decoded less-than sign is escaped, so escapes cannot bring in elements.
        row("a decoded escape is no markup", "\\u0026lt;script\\u0026gt;", "&lt;script&gt;");
        // Nine levels go in, and the expected output keeps the outer eight: the innermost <b> is
        // dropped but its text stays.
        row("nesting",
            "<b><i><u><s><sub><sup><em><strong><b>deep</b></strong></em></sup></sub></s></u></i></b>",
            "<b><i><u><s><sub><sup><em><strong>deep</strong></em></sup></sub></s></u></i></b>");
        // Close tags follow the open elements in order: </b> closes both, and the stray </i> after
        // it is dropped.
        row("closing an outer element closes the inner ones", "<b>a<i>b</b>c</i>", "<b>a<i>b</i></b>c");
        row("unclosed elements are closed", "<b>a<i>b", "<b>a<i>b</i></b>");
        // Blanks at the start of a line are dropped, while a blank before the break stays.
        row("blanks at line starts", "<p> a </p> <p> b</p>", "a <br>b");
    }

    void sanitize()
    {
        QFETCH(QString, markup);
        QFETCH(QString, safe);
        QCOMPARE(SanitizeTranslationMarkup(markup), safe);
    }

    void sanitize_nestingIsLimited()
    {
        // Thirty thousand nested <b> tags are cut to DeepestInlineNesting levels and then closed
        // in order.
        const QString safe =
            SanitizeTranslationMarkup(QStringLiteral("<b>").repeated(30000) + QStringLiteral("x"));
        QCOMPARE(safe, QStringLiteral("<b>").repeated(DeepestInlineNesting) + QStringLiteral("x") +
                           QStringLiteral("</b>").repeated(DeepestInlineNesting));
    }

    void sanitize_longWordsGetBreaks()
    {
        // With N = LongestUnbrokenRun, 3N + 1 letters get a break after each N letters, leaving
        // one letter at the end; a break goes in only when a run would exceed N.
        const QString word(3 * LongestUnbrokenRun + 1, u'a');
        const QString run(LongestUnbrokenRun, u'a');
        QCOMPARE(SanitizeTranslationMarkup(word),
                 run + Break + run + Break + run + Break + QStringLiteral("a"));
        // Elements do not end a word; blanks and line breaks do.
        QCOMPARE(SanitizeTranslationMarkup(run + QStringLiteral("<b>a</b>")),
                 run + QStringLiteral("<b>") + Break + QStringLiteral("a</b>"));
        QCOMPARE(SanitizeTranslationMarkup(run + QStringLiteral(" a")), run + QStringLiteral(" a"));
        QCOMPARE(SanitizeTranslationMarkup(run + QStringLiteral("<br>a")), run + QStringLiteral("<br>a"));
        // Never between the halves of a pair, nor before an accent.
        const QString pairs = QStringLiteral("\U0001F600").repeated(LongestUnbrokenRun);
        QCOMPARE(SanitizeTranslationMarkup(pairs).count(Break), 1);
        QVERIFY(SanitizeTranslationMarkup(pairs).startsWith(
            QStringLiteral("\U0001F600").repeated(LongestUnbrokenRun / 2) + Break));
        // A combining accent must never be the first character after a break.
        const QString accented = QStringLiteral("e\u0301").repeated(LongestUnbrokenRun);
        QVERIFY(!SanitizeTranslationMarkup(accented).contains(Break + QStringLiteral("\u0301")));
    }

    void sanitize_longParagraphsBecomeDivisions()
    {
        // Many short lines: a line break ends the division, the text stays.
        const QString lines = QStringLiteral("x<br>").repeated(LinesBlockLength);
        const QString safe = SanitizeTranslationMarkup(lines);
        QVERIFY(safe.contains(QStringLiteral("<div>")));
        // The count of <br> and <div> together stays at LinesBlockLength, so each division
        // replaces a break rather than adding one.
        QCOMPARE(safe.count(QStringLiteral("<br>")) + safe.count(QStringLiteral("<div>")), LinesBlockLength);
        // One long paragraph of words: a blank gives way to the division.
        const QString words = QStringLiteral("word ").repeated(LongestBlock / 4);
        const QString split = SanitizeTranslationMarkup(words);
        QCOMPARE(split.count(QStringLiteral("<div>")), 1);
        QCOMPARE(split.count(QStringLiteral("</div>")), 1);
        QCOMPARE(split.count(QStringLiteral("word")), LongestBlock / 4);
        // The open elements go on in the next division.
        const QString bold =
            SanitizeTranslationMarkup(QStringLiteral("<b>") + words + QStringLiteral("</b>"));
        // Elements open at the split are closed before the division and reopened inside it.
        QVERIFY(bold.contains(QStringLiteral("</b><div><b>")));
    }

    // The added services answer plain text: every character shows as it is.
    void plain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        QTest::newRow("markup characters")
            << QStringLiteral("a <b> & c") << QStringLiteral("a &lt;b&gt; &amp; c");
        // Service escapes are not decoded for plain answers.
        QTest::newRow("service escapes stay")
            << QStringLiteral("x \\u003d y") << QStringLiteral("x \\u003d y");
        // CR LF counts as one break, not two.
        QTest::newRow("line breaks of every kind")
            << QStringLiteral("one\ntwo\r\nthree\rfour") << QStringLiteral("one<br>two<br>three<br>four");
        QTest::newRow("quotes need no entity") << QStringLiteral("\"it's\"") << QStringLiteral("\"it's\"");
    }

    void plain()
    {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QCOMPARE(PlainTranslationMarkup(text), markup);
    }

    void plain_longWordsGetBreaksToo()
    {
        // Plain text is held to the same run limit as sanitized markup.
        const QString word(3 * LongestUnbrokenRun, u'a');
        QVERIFY(PlainTranslationMarkup(word).contains(QChar(InsertedBreak)));
    }
};

QTEST_APPLESS_MAIN(TestTranslationMarkup)
#include "tst_translation_markup.moc"
