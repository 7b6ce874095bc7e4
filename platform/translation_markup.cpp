/*
 * Turns translated text into a small, escaped subset of Qt rich text. MarkupReader walks the
 * service's markup once: it maps br to line breaks, a few inline elements to matching tags, block
 * and cell elements to pending breaks or spaces, and entities to characters, and it drops
 * comments, other tags and the content of code or embedded elements. PlainTranslationMarkup feeds
 * plain text straight to the same writer. SafeMarkupWriter collects the text, escapes it, caps
 * line breaks and nesting, inserts break opportunities in long runs and splits long stretches into
 * divisions of their own. finish must come last, as it closes every element and division still
 * open.
 */
#include "translation_markup.h"

#include <QStringView>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace wendrake {

namespace {

// The five characters HTML treats as blanks; any other Unicode space counts as visible text.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Only A to Z are folded, by adding 32, so a tag name with other characters never matches a known
// one.
char16_t asciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + 32) : c.unicode();
}

// Whether `text` at `at` starts with `lower` (ASCII, lower case), in any case.
bool startsWithAnyCase(QStringView text, qsizetype at, QLatin1String lower)
{
    // A match must fit in what is left of the text, which also keeps the comparison loop inside
    // it.
    if (text.size() - at < lower.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (asciiLower(text[at + i]) != char16_t(uchar(lower.data()[i])))
            return false;
    }
    return true;
}

// An element's position here is the number open, close and the tag writers pass around, so
// reordering changes nothing else, but every index must stay below the array's size.
const QLatin1String InlineElements[] = {
    QLatin1String("b"), QLatin1String("strong"), QLatin1String("i"),   QLatin1String("em"),
    QLatin1String("u"), QLatin1String("s"),      QLatin1String("sub"), QLatin1String("sup"),
};

const QLatin1String BlockElements[] = {
    QLatin1String("address"),    QLatin1String("article"), QLatin1String("aside"),
    QLatin1String("blockquote"), QLatin1String("body"),    QLatin1String("caption"),
    QLatin1String("center"),     QLatin1String("dd"),      QLatin1String("details"),
    QLatin1String("dialog"),     QLatin1String("dir"),     QLatin1String("div"),
    QLatin1String("dl"),         QLatin1String("dt"),      QLatin1String("fieldset"),
    QLatin1String("figcaption"), QLatin1String("figure"),  QLatin1String("footer"),
    QLatin1String("form"),       QLatin1String("h1"),      QLatin1String("h2"),
    QLatin1String("h3"),         QLatin1String("h4"),      QLatin1String("h5"),
    QLatin1String("h6"),         QLatin1String("header"),  QLatin1String("hgroup"),
    QLatin1String("hr"),         QLatin1String("html"),    QLatin1String("legend"),
    QLatin1String("li"),         QLatin1String("main"),    QLatin1String("menu"),
    QLatin1String("nav"),        QLatin1String("ol"),      QLatin1String("p"),
    QLatin1String("pre"),        QLatin1String("section"), QLatin1String("summary"),
    QLatin1String("table"),      QLatin1String("tbody"),   QLatin1String("tfoot"),
    QLatin1String("thead"),      QLatin1String("tr"),      QLatin1String("ul"),
};

// Their content is no text for the reader: code, style, embedded documents.
const QLatin1String DroppedWholeElements[] = {
    QLatin1String("script"),   QLatin1String("style"),    QLatin1String("iframe"),
    QLatin1String("object"),   QLatin1String("template"), QLatin1String("head"),
    QLatin1String("title"),    QLatin1String("textarea"), QLatin1String("xmp"),
    QLatin1String("noscript"), QLatin1String("noembed"),  QLatin1String("noframes"),
    QLatin1String("svg"),      QLatin1String("math"),     QLatin1String("plaintext"),
};

// The comparison is exact and case-sensitive: tag names arrive lowered by readName, while entity
// names are matched as written, so "Agrave" and "agrave" differ.
template <std::size_t N> int indexIn(const QLatin1String (&names)[N], QStringView name)
{
    const auto found = std::find(std::begin(names), std::end(names), name);
    return found == std::end(names) ? -1 : int(found - std::begin(names));
}

// The service's escapes and what they stand for.
const std::pair<QLatin1String, char16_t> ServiceEscapes[] = {
    {QLatin1String("\\u0026lt;"), u'<'},   {QLatin1String("\\u0026gt;"), u'>'},
    {QLatin1String("\\u0026quot;"), u'"'}, {QLatin1String("\\u0026amp;"), u'&'},
    {QLatin1String("\\u003d"), u'='},      {QLatin1String("\\u0026#39;"), u'\''},
};

// The named entities a translation may hold: the ASCII ones (the service's
// escapes may be written with them), those of U+00A0 to U+00FF in order, and
// punctuation. Others are shown as written.
const std::pair<QLatin1String, char16_t> NamedEntities[] = {
    {QLatin1String("amp"), u'&'},        {QLatin1String("lt"), u'<'},
    {QLatin1String("gt"), u'>'},         {QLatin1String("quot"), u'"'},
    {QLatin1String("apos"), u'\''},      {QLatin1String("ndash"), u'\u2013'},
    {QLatin1String("mdash"), u'\u2014'}, {QLatin1String("lsquo"), u'\u2018'},
    {QLatin1String("rsquo"), u'\u2019'}, {QLatin1String("ldquo"), u'\u201c'},
    {QLatin1String("rdquo"), u'\u201d'}, {QLatin1String("hellip"), u'\u2026'},
    {QLatin1String("bull"), u'\u2022'},  {QLatin1String("euro"), u'\u20ac'},
    {QLatin1String("trade"), u'\u2122'},
};
// A name's position is its character's offset from U+00A0, so the 96 names must stay in code point
// order: "copy" at index 9 gives U+00A9.
const QLatin1String Latin1Entities[] = {
    QLatin1String("nbsp"),   QLatin1String("iexcl"),  QLatin1String("cent"),   QLatin1String("pound"),
    QLatin1String("curren"), QLatin1String("yen"),    QLatin1String("brvbar"), QLatin1String("sect"),
    QLatin1String("uml"),    QLatin1String("copy"),   QLatin1String("ordf"),   QLatin1String("laquo"),
    QLatin1String("not"),    QLatin1String("shy"),    QLatin1String("reg"),    QLatin1String("macr"),
    QLatin1String("deg"),    QLatin1String("plusmn"), QLatin1String("sup2"),   QLatin1String("sup3"),
    QLatin1String("acute"),  QLatin1String("micro"),  QLatin1String("para"),   QLatin1String("middot"),
    QLatin1String("cedil"),  QLatin1String("sup1"),   QLatin1String("ordm"),   QLatin1String("raquo"),
    QLatin1String("frac14"), QLatin1String("frac12"), QLatin1String("frac34"), QLatin1String("iquest"),
    QLatin1String("Agrave"), QLatin1String("Aacute"), QLatin1String("Acirc"),  QLatin1String("Atilde"),
    QLatin1String("Auml"),   QLatin1String("Aring"),  QLatin1String("AElig"),  QLatin1String("Ccedil"),
    QLatin1String("Egrave"), QLatin1String("Eacute"), QLatin1String("Ecirc"),  QLatin1String("Euml"),
    QLatin1String("Igrave"), QLatin1String("Iacute"), QLatin1String("Icirc"),  QLatin1String("Iuml"),
    QLatin1String("ETH"),    QLatin1String("Ntilde"), QLatin1String("Ograve"), QLatin1String("Oacute"),
    QLatin1String("Ocirc"),  QLatin1String("Otilde"), QLatin1String("Ouml"),   QLatin1String("times"),
    QLatin1String("Oslash"), QLatin1String("Ugrave"), QLatin1String("Uacute"), QLatin1String("Ucirc"),
    QLatin1String("Uuml"),   QLatin1String("Yacute"), QLatin1String("THORN"),  QLatin1String("szlig"),
    QLatin1String("agrave"), QLatin1String("aacute"), QLatin1String("acirc"),  QLatin1String("atilde"),
    QLatin1String("auml"),   QLatin1String("aring"),  QLatin1String("aelig"),  QLatin1String("ccedil"),
    QLatin1String("egrave"), QLatin1String("eacute"), QLatin1String("ecirc"),  QLatin1String("euml"),
    QLatin1String("igrave"), QLatin1String("iacute"), QLatin1String("icirc"),  QLatin1String("iuml"),
    QLatin1String("eth"),    QLatin1String("ntilde"), QLatin1String("ograve"), QLatin1String("oacute"),
    QLatin1String("ocirc"),  QLatin1String("otilde"), QLatin1String("ouml"),   QLatin1String("divide"),
    QLatin1String("oslash"), QLatin1String("ugrave"), QLatin1String("uacute"), QLatin1String("ucirc"),
    QLatin1String("uuml"),   QLatin1String("yacute"), QLatin1String("thorn"),  QLatin1String("yuml"),
};

// Writes the sanitized markup as the reader of the service's markup hands
// over text, line breaks and elements.
class SafeMarkupWriter
{
public:
    // `decodeServiceEscapes`: the built-in service's escapes become the
    // characters they stand for; the other services' text is taken as it is.
    SafeMarkupWriter(qsizetype sizeHint, bool decodeServiceEscapes)
        : m_decodeServiceEscapes(decodeServiceEscapes)
    {
        // An eighth more than the input leaves room for the tags and escapes added on the way.
        m_out.reserve(sizeHint + sizeHint / 8);
    }

    void text(QChar c)
    {
        if (isHtmlSpace(c)) {
            // Blanks at the start of a line, or where a separator goes, show nothing.
            if (m_lineHasContent && m_pending == Pending::None)
                m_text += c;
            return;
        }
        // Visible text first writes any waiting break or space, so a separator only ever lands
        // between two pieces of text and never at the end.
        writePending();
        m_text += c;
    }

    void lineBreak()
    {
        // Past the cap, further breaks become blanks: words stay apart, but no more <br> are
        // written.
        if (m_lineBreaks >= MostLineBreaks) {
            text(u' ');
            return;
        }
        // A waiting block break plus this one gives two breaks, an empty line between the block
        // and what follows.
        if (m_pending == Pending::LineBreak)
            writeLineBreak();
        m_pending = Pending::None;
        writeLineBreak();
    }

    void blockBoundary()
    {
        // Only after visible text, so a block tag at the start or several in a row add no empty
        // lines.
        if (m_lineHasContent)
            m_pending = Pending::LineBreak;
    }

    void cellBoundary()
    {
        // A cell adds a space only when nothing is waiting, so a break already owed by a block is
        // not downgraded.
        if (m_lineHasContent && m_pending == Pending::None)
            m_pending = Pending::Space;
    }

    void open(int element)
    {
        // An element opened past the nesting cap is dropped; its end tag then finds nothing, or
        // closes an outer element of the same kind.
        if (m_open.size() >= std::size_t(DeepestInlineNesting))
            return;
        // The text gathered so far is written before the tag, so it stays outside the element.
        flushText();
        m_open.push_back(element);
        writeStartTag(element);
    }

    // Closes the innermost open `element` and whatever was opened inside it.
    void close(int element)
    {
        const auto found = std::find(m_open.rbegin(), m_open.rend(), element);
        if (found == m_open.rend())
            return;
        flushText();
        // keep is the number of elements outside the one found: with b, i, u open, closing i
        // leaves only b, and u is closed too.
        const std::size_t keep = std::size_t(std::distance(found, m_open.rend())) - 1;
        while (m_open.size() > keep) {
            writeEndTag(m_open.back());
            m_open.pop_back();
        }
    }

    QString finish()
    {
        flushText();
        for (auto element = m_open.rbegin(); element != m_open.rend(); ++element)
            writeEndTag(*element);
        // The division startBlock opened last is still open. Any break or space still waiting is
        // dropped, so the output never ends in one.
        if (m_inBlock)
            m_out += QLatin1String("</div>");
        return std::move(m_out);
    }

private:
    enum class Pending { None, Space, LineBreak };

    void writeStartTag(int element)
    {
        m_out += u'<';
        // element indexes InlineElements, so those eight names, with div and br, are the only
        // elements the output can hold.
        m_out += InlineElements[element];
        m_out += u'>';
    }

    void writeEndTag(int element)
    {
        m_out += QLatin1String("</");
        m_out += InlineElements[element];
        m_out += u'>';
    }

    void writePending()
    {
        if (m_pending == Pending::LineBreak)
            writeLineBreak();
        else if (m_pending == Pending::Space)
            m_text += u' ';
        m_pending = Pending::None;
        m_lineHasContent = true;
    }

    void writeLineBreak()
    {
        // Also reached from writePending, so the cap is checked here as well; past it the break
        // becomes a blank in the text.
        if (m_lineBreaks >= MostLineBreaks) {
            m_text += u' ';
            return;
        }
        ++m_lineBreaks;
        // The text before the break is written first, so it lands ahead of the <br> or the new
        // division.
        flushText();
        // m_blockLength counts characters and breaks alike; once it reaches LinesBlockLength, the
        // break starts a new division instead of writing a <br>.
        if (m_blockLength >= LinesBlockLength) {
            startBlock();
        } else {
            m_out += QLatin1String("<br>");
            ++m_blockLength;
        }
        m_lineHasContent = false;
        m_run = 0;
    }

    // Qt lays out a block whole, so a long block holds the window up; the
    // text goes on in a division of its own, with the same elements open.
    void startBlock()
    {
        // Inline elements are closed innermost first and reopened outermost first, so the nesting
        // in the new division matches the old.
        for (auto element = m_open.rbegin(); element != m_open.rend(); ++element)
            writeEndTag(*element);
        if (m_inBlock)
            m_out += QLatin1String("</div>");
        m_out += QLatin1String("<div>");
        for (const int element : m_open)
            writeStartTag(element);
        m_inBlock = true;
        m_blockLength = 0;
        m_run = 0;
    }

    // Counts one more visible character; a long unbroken run gets a break
    // before it where a break may go, and a long block ends there.
    void countCharacter(bool mayBreakBefore)
    {
        // Acts only where a break may go, after LongestUnbrokenRun characters with no blank, or
        // once the block is twice LongestBlock long.
        if (mayBreakBefore && (m_run >= LongestUnbrokenRun || m_blockLength >= 2 * LongestBlock)) {
            // A block already past LongestBlock ends here; below that, only InsertedBreak is
            // written, straight to the output and uncounted.
            if (m_blockLength >= LongestBlock)
                startBlock();
            else
                m_out += QChar(InsertedBreak);
            m_run = 0;
        }
        ++m_run;
        ++m_blockLength;
    }

    // The text since the last markup written: the service's escapes become
    // the characters they stand for, then all is written escaped.
    void flushText()
    {
        const QStringView text(m_text);
        for (qsizetype at = 0; at < text.size(); ++at) {
            QChar c = text[at];
            // Escapes are only looked for at a backslash and are matched in any case, so
            // "\U0026LT;" also gives "<", which writeTextCharacter then escapes again rather than
            // taking it as markup.
            if (c == u'\\' && m_decodeServiceEscapes) {
                for (const auto &[escape, stands] : ServiceEscapes) {
                    if (startsWithAnyCase(text, at, escape)) {
                        c = stands;
                        // at moves to the escape's last character; the loop's ++at steps past it.
                        at += escape.size() - 1;
                        break;
                    }
                }
            }
            writeTextCharacter(c);
        }
        m_text.clear();
    }

    void writeTextCharacter(QChar c)
    {
        // Blanks and inserted breaks end the unbroken run; when a blank brings the block to
        // LongestBlock, a new division starts and the blank itself is not written.
        if (isHtmlSpace(c) || c == QChar(InsertedBreak)) {
            m_run = 0;
            if (++m_blockLength >= LongestBlock) {
                startBlock(); // in place of the blank
                return;
            }
        } else {
            // Never between the halves of a pair nor before an accent.
            countCharacter(!c.isLowSurrogate() && !c.isMark());
        }
        // Only <, > and & need escaping, because the output carries no attributes for a quote to
        // end.
        switch (c.unicode()) {
        case u'<':
            m_out += QLatin1String("&lt;");
            break;
        case u'>':
            m_out += QLatin1String("&gt;");
            break;
        case u'&':
            m_out += QLatin1String("&amp;");
            break;
        default:
            m_out += c;
        }
    }

    const bool m_decodeServiceEscapes;
    // The markup built so far, returned by finish.
    QString m_out;
    // Raw text since the last tag, not yet escaped; a service escape arrives character by
    // character and is decoded only when the whole run is flushed.
    QString m_text;
    // Indices into InlineElements, outermost first.
    std::vector<int> m_open;
    Pending m_pending = Pending::None;
    // Whether visible text has come since the last line break; it decides whether blanks and
    // separators are kept.
    bool m_lineHasContent = false;
    bool m_inBlock = false; // a division of the sanitizer's own is open
    // Characters and breaks since the current division began.
    int m_blockLength = 0;
    // Visible characters since the last blank or break.
    int m_run = 0;
    // Breaks written over the whole output, checked against MostLineBreaks.
    int m_lineBreaks = 0;
};

// Reads the service's markup front to back, each character once.
class MarkupReader
{
public:
    MarkupReader(QStringView markup, SafeMarkupWriter &writer) : m_in(markup), m_writer(writer) {}

    // Each branch moves m_at forward by at least one character, so the loop always ends.
    void read()
    {
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (c == u'<')
                readMarkup();
            else if (c == u'&')
                readEntity();
            else
                m_writer.text(m_in[m_at++]);
        }
    }

private:
    void readMarkup()
    {
        const QChar next = m_at + 1 < m_in.size() ? m_in[m_at + 1] : QChar();
        // Only a letter after < starts a tag; "< b" or "<3" is written as text.
        if (isAsciiLetter(next)) {
            ++m_at;
            readStartTag();
        } else if (next == u'/') {
            m_at += 2;
            readEndTag();
        } else if (next == u'!' && startsWithAnyCase(m_in, m_at, QLatin1String("<!--"))) {
            skipPast(QLatin1String("-->"), m_at + 4);
        } else if (next == u'!' || next == u'?') {
            // Doctypes and processing instructions end at the first >, even one inside quotes.
            skipPast(QLatin1String(">"), m_at + 2);
        } else {
            m_writer.text(m_in[m_at++]);
        }
    }

    // The tag's name in lower case; long names are no name we know.
    QString readName()
    {
        QString name;
        // The whole name is consumed, even past 16 characters, so the attributes are skipped from
        // the right place.
        while (m_at < m_in.size() && !isHtmlSpace(m_in[m_at]) && m_in[m_at] != u'/' && m_in[m_at] != u'>') {
            if (name.size() < 16)
                name += QChar(asciiLower(m_in[m_at]));
            ++m_at;
        }
        return name;
    }

    void readStartTag()
    {
        const QString name = readName();
        // Attributes are always skipped and never copied, whatever the element.
        skipAttributes();
        if (name == QLatin1String("br")) {
            m_writer.lineBreak();
        } else if (const int element = indexIn(InlineElements, name); element >= 0) {
            m_writer.open(element);
        } else if (indexIn(BlockElements, name) >= 0) {
            m_writer.blockBoundary();
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            m_writer.cellBoundary();
        } else if (indexIn(DroppedWholeElements, name) >= 0) {
            // A dropped element's content is jumped over up to its end tag; any other unknown tag
            // is dropped, but its content stays as text.
            skipContent(name);
        }
    }

    void readEndTag()
    {
        // A "</" not followed by a letter is skipped to the next >.
        if (m_at >= m_in.size() || !isAsciiLetter(m_in[m_at])) {
            skipPast(QLatin1String(">"), m_at);
            return;
        }
        const QString name = readName();
        // End tags of unknown or dropped elements, and of td and th, are consumed and change
        // nothing.
        skipPast(QLatin1String(">"), m_at);
        if (name == QLatin1String("br"))
            m_writer.lineBreak();
        else if (const int element = indexIn(InlineElements, name); element >= 0)
            m_writer.close(element);
        else if (indexIn(BlockElements, name) >= 0)
            m_writer.blockBoundary();
    }

    // Up to the tag's closing ">"; a quoted value may hold one.
    void skipAttributes()
    {
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at++];
            if (c == u'>')
                return;
            if (c != u'=')
                continue;
            while (m_at < m_in.size() && isHtmlSpace(m_in[m_at]))
                ++m_at;
            if (m_at < m_in.size() && (m_in[m_at] == u'"' || m_in[m_at] == u'\'')) {
                // A quoted value is skipped whole, so a > inside the quotes does not end the tag;
                // an unclosed quote runs to the end of the input.
                const qsizetype end = m_in.indexOf(m_in[m_at], m_at + 1);
                m_at = end < 0 ? m_in.size() : end + 1;
            }
        }
    }

    // Past the end tag of the element `name` that has just started.
    void skipContent(const QString &name)
    {
        const QString endTag = QLatin1String("</") + name;
        for (qsizetype from = m_at;;) {
            const qsizetype end = m_in.indexOf(endTag, from, Qt::CaseInsensitive);
            if (end < 0) {
                m_at = m_in.size();
                return;
            }
            const qsizetype after = end + endTag.size();
            // A match counts only at the end of a name, so "</scripts" does not end a script;
            // otherwise the search goes on after it.
            if (after >= m_in.size() || isHtmlSpace(m_in[after]) || m_in[after] == u'/' ||
                m_in[after] == u'>') {
                skipPast(QLatin1String(">"), after);
                return;
            }
            from = after;
        }
    }

    void skipPast(QLatin1String end, qsizetype from)
    {
        const qsizetype found = m_in.indexOf(end, std::min(from, m_in.size()));
        m_at = found < 0 ? m_in.size() : found + end.size();
    }

    // "&name;", "&#digits;" or "&#xhex;"; anything else is an ampersand.
    void readEntity()
    {
        qsizetype at = m_at + 1;
        if (at < m_in.size() && m_in[at] == u'#') {
            readNumericEntity(at + 1);
            return;
        }
        // A name is at most 32 letters and digits; a longer one, or one with no closing ;, leaves
        // the ampersand as text.
        while (at < m_in.size() && at - m_at <= 32 && (isAsciiLetter(m_in[at]) || isAsciiDigit(m_in[at])))
            ++at;
        if (at == m_at + 1 || at >= m_in.size() || m_in[at] != u';') {
            m_writer.text(m_in[m_at++]);
            return;
        }
        const QStringView name = m_in.sliced(m_at + 1, at - m_at - 1);
        for (const auto &[entity, stands] : NamedEntities) {
            if (name == entity) {
                // The character goes through the writer as text, so "&lt;" comes out escaped
                // again, never as a tag.
                m_at = at + 1;
                m_writer.text(stands);
                return;
            }
        }
        if (const int latin1 = indexIn(Latin1Entities, name); latin1 >= 0) {
            m_at = at + 1;
            m_writer.text(QChar(0xa0 + latin1));
            return;
        }
        // For an unknown name, only the ampersand is written here, and the name follows as
        // ordinary text.
        m_writer.text(m_in[m_at++]);
    }

    void readNumericEntity(qsizetype at)
    {
        const bool hex = at < m_in.size() && (m_in[at] == u'x' || m_in[at] == u'X');
        if (hex)
            ++at;
        const qsizetype digitsFrom = at;
        char32_t value = 0;
        for (; at < m_in.size(); ++at) {
            const char16_t c = asciiLower(m_in[at]);
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            if (digit < 0)
                break;
            // Clamping at 0x110000 keeps long digit strings from growing the value while still
            // marking it out of range.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        }
        if (at == digitsFrom) {
            m_writer.text(m_in[m_at++]);
            return;
        }
        // The closing ; is optional: "&#65x" reads as "A" followed by "x".
        m_at = at < m_in.size() && m_in[at] == u';' ? at + 1 : at;
        // Zero, values past U+10FFFF and lone surrogate code points become U+FFFD.
        if (value == 0 || value > 0x10ffff || QChar::isSurrogate(value))
            value = QChar::ReplacementCharacter;
        // Characters above U+FFFF reach the writer as their two UTF-16 halves, high first.
        if (QChar::requiresSurrogates(value)) {
            m_writer.text(QChar(QChar::highSurrogate(value)));
            m_writer.text(QChar(QChar::lowSurrogate(value)));
        } else {
            m_writer.text(QChar(value));
        }
    }

    QStringView m_in;
    qsizetype m_at = 0;
    SafeMarkupWriter &m_writer;
};

} // namespace

QString SanitizeTranslationMarkup(const QString &markup)
{
    // true: the built-in service's backslash escapes are decoded.
    SafeMarkupWriter writer(markup.size(), true);
    MarkupReader(markup, writer).read();
    return writer.finish();
}

QString PlainTranslationMarkup(const QString &text)
{
    // Plain text is not parsed; the writer escapes <, > and &, and backslash escapes stay as
    // written.
    SafeMarkupWriter writer(text.size(), false);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // A CR just before an LF is skipped, so "\r\n" makes one break, while a lone CR still
        // makes one.
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r')
            writer.lineBreak();
        else
            writer.text(c);
    }
    return writer.finish();
}

} // namespace wendrake
