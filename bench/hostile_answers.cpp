// How long the result pane takes to show the answers that froze the window
// before it showed them through the sanitizer, and how that grows with the
// answer's size. Each figure is one showing in the real pane: sanitizing,
// loading, laying out what is visible and painting; the rest of the layout
// then goes on in steps between events: the longest pause of the event loop
// in the second that follows, and what is left to lay out after it, forced
// at once.
// Usage: bench_hostile_answers [answer name]
#include "bench_stats.h"
#include "html_edit.h"
#include "translation_markup.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

struct Answer
{
    const char *name;
    std::function<QString()> make;
};

QString nestedTables(int depth)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("x") +
           QStringLiteral("</td></tr></table>").repeated(depth);
}

struct Timing
{
    double shownMs;
    double wholeLayoutMs;
    double longestPauseMs; // of the event loop while the rest is laid out
};

// The longest time between two turns of the event loop within `ms`.
double longestPause(int ms)
{
    QElapsedTimer total, sinceLast;
    total.start();
    sinceLast.start();
    qint64 longest = 0;
    while (total.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, sinceLast.nsecsElapsed());
        sinceLast.restart();
    }
    return double(longest) / 1e6;
}

Timing show(wendrake::TProfDHTMLEdit2 &pane, const QString &answer)
{
    pane.LoadHTMLSource(QString());
    QElapsedTimer timer;
    timer.start();
    pane.LoadSanitizedHTML(QStringLiteral("<div>") + wendrake::SanitizeTranslationMarkup(answer) +
                           QStringLiteral("</div>"));
    pane.repaint();
    const double shown = double(timer.nsecsElapsed()) / 1e6;
    const double pause = longestPause(1000);
    timer.restart();
    pane.document()->documentLayout()->documentSize();
    return {shown, double(timer.nsecsElapsed()) / 1e6, pause};
}

} // namespace

int main(int argc, char *argv[])
{
    preferOffscreen();
    QApplication application(argc, argv);
    wendrake::TProfDHTMLEdit2 pane;
    pane.resize(500, 200);
    pane.show();
    QTextStream out(stdout);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    const std::vector<Answer> answers = {
        {"huge line height",
         []() -> QString { return QStringLiteral("<p style=\"line-height:100000000%\">a<br>b<br>c</p>"); }},
        {"tables nested 22 deep", []() -> QString { return nestedTables(22); }},
        {"tables nested 200 deep", []() -> QString { return nestedTables(200); }},
        {"30 000 nested divisions",
         []() -> QString { return QStringLiteral("<div>").repeated(30000) + QStringLiteral("x"); }},
        {"a word of 100 000 letters", []() -> QString { return QString(100000, u'a'); }},
        {"a word of 8 MB", []() -> QString { return QString(8 << 20, u'a'); }},
        {"260 000 escapes back to back",
         []() -> QString { return QStringLiteral("\\u003d").repeated(260000); }},
        {"3 M paragraphs", []() -> QString { return QStringLiteral("<p>x").repeated(3000000); }},
        {"2 M table cells", []() -> QString { return QStringLiteral("<td>x").repeated(2000000); }},
        {"1.4 M spans", []() -> QString { return QStringLiteral("<span>x").repeated(1400000); }},
        {"16 MiB of words",
         []() -> QString { return QStringLiteral("The quick brown fox ").repeated((16 << 20) / 20); }},
        {"16 MiB of short lines",
         []() -> QString { return QStringLiteral("xy<br>").repeated((16 << 20) / 6); }},
    };
    out << "answer                          shown (ms)  longest pause in the next 1 s (ms)  rest of layout "
           "(ms)\n";
    for (const Answer &answer : answers) {
        if (!only.isEmpty() && only != QLatin1String(answer.name))
            continue;
        const QString text = answer.make();
        const Timing timing = show(pane, text);
        out << QString::asprintf("%-30s %10.1f %14.1f %14.1f\n", answer.name, timing.shownMs,
                                 timing.longestPauseMs, timing.wholeLayoutMs);
        out.flush();
    }
    if (!only.isEmpty())
        return 0;

    out << "scaling: words and short lines, shown (ms)\n";
    for (const int mib : {1, 2, 4, 8, 16}) {
        const Timing words = show(pane, QStringLiteral("The quick brown fox ").repeated((mib << 20) / 20));
        const Timing lines = show(pane, QStringLiteral("xy<br>").repeated((mib << 20) / 6));
        out << QString::asprintf("  %2d MiB  %8.1f %8.1f\n", mib, words.shownMs, lines.shownMs);
        out.flush();
    }
    return 0;
}
