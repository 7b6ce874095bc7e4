/*
 * Reads a lenient JSON text in one pass and collects, for each requested JsonPath, how many values
 * sit there, the first one's kind and their joined text, without building a tree. ReadJsonPaths
 * refuses more paths than a PathSet has bits, then JsonParser::read either takes a text starting
 * with a plain word as one string or calls readValue. readValue, readObject and readArray recurse,
 * passing down two bit sets: the paths still being followed, and the found values whose JSON text
 * is being written. A found container's text grows piece by piece as its children are read.
 */
#include "json_reader.h"

#include "number_text.h"

namespace wendrake {

namespace {

// One bit per path asked for.
using PathSet = std::uint64_t;
// Each path gets one bit, so JsonPathLimit paths must fit in a PathSet; ReadJsonPaths rejects more
// before any bit is shifted.
static_assert(sizeof(PathSet) * 8 >= JsonPathLimit);

// Characters of an unquoted name or word; readValue tests for '-' and digits first, so a value
// starting with them reads as a number, while a name like a-b is still read whole.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'-';
}

void appendQuotedCharacter(QString &out, QChar c)
{
    switch (c.unicode()) {
    case '"':
        out += QLatin1String("\\\"");
        break;
    case '\\':
        out += QLatin1String("\\\\");
        break;
    case '\b':
        out += QLatin1String("\\b");
        break;
    case '\f':
        out += QLatin1String("\\f");
        break;
    case '\n':
        out += QLatin1String("\\n");
        break;
    case '\r':
        out += QLatin1String("\\r");
        break;
    case '\t':
        out += QLatin1String("\\t");
        break;
    default:
        static constexpr char hex[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', hex[c.unicode() >> 4], hex[c.unicode() & 0xF]};
        out += QLatin1String(escape, sizeof escape);
    }
}

// `text` as it stands between the quotes of a JSON string; runs that need no
// escape are copied whole.
void appendQuotedCharacters(QString &out, QStringView text)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character needing an escape first flushes the unescaped run before it, then writes its
        // escape, and the next run starts after it.
        if (c.unicode() >= 0x20 && c != u'"' && c != u'\\')
            continue;
        out += text.sliced(runStart, i - runStart);
        appendQuotedCharacter(out, c);
        runStart = i + 1;
    }
    // The tail after the last escaped character, or the whole text when none needed an escape.
    out += text.sliced(runStart);
}

} // namespace

// Each builder call appends one step and returns the path so calls chain:
// JsonPath().member("a").element(0) reaches the first element of member a of the top object.
JsonPath &JsonPath::member(QString name)
{
    m_steps.push_back({Step::Kind::Member, std::move(name), 0});
    return *this;
}

// The index is compared with the element's zero-based position, so a negative index never matches.
JsonPath &JsonPath::element(int index)
{
    m_steps.push_back({Step::Kind::Element, {}, index});
    return *this;
}

// This step matches each element, so the path can be found many times and its count grows once per
// element.
JsonPath &JsonPath::everyElement()
{
    m_steps.push_back({Step::Kind::EveryElement, {}, 0});
    return *this;
}

// With m_wantsText cleared, wantingText leaves this path out: count and kind are still recorded,
// but no piece is ever appended to its text.
JsonPath &JsonPath::kindOnly()
{
    m_wantsText = false;
    return *this;
}

// A recursive descent over the text that builds no values. Each value is read
// knowing which paths have led to it (`walking`, a path's step at depth d
// leads from a container at depth d to its child) and whose JSON text it
// belongs to (`writing`: a value found earlier on the way down, whose text is
// being written while it is read). With both empty it is only checked.
class JsonParser final
{
public:
    // m_found starts with one default JsonFound per path, so a path that matches nothing reports
    // count 0 and an empty text.
    JsonParser(QStringView text, const std::vector<JsonPath> &paths)
        : m_text(text), m_paths(paths), m_found(paths.size())
    {
    }

    std::optional<std::vector<JsonFound>> read()
    {
        // An empty or blank-only text, or one holding only comments, has no value and yields
        // nothing.
        skipSpace();
        if (atEnd())
            return std::nullopt;
        // The full-width case is written out because shifting a 64-bit one by 64 is undefined;
        // with 3 paths, all is 0b111.
        const PathSet all =
            m_paths.size() == JsonPathLimit ? ~PathSet(0) : (PathSet(1) << m_paths.size()) - 1;
        // A text starting with a letter that is not a whole true, false or null is one string:
        // only paths with no steps find it, and they get the whole text verbatim. "trueish" lands
        // here, "true" goes to readValue.
        if (peek().isLetter() && !startsWithLiteral()) {
            const PathSet found = endingAt(all, 0);
            emitRaw(wantingText(found), m_text);
            record(found, JsonKind::String);
            return std::move(m_found);
        }
        // Only the first value is read; anything after it is left unchecked.
        if (!readValue(0, all, 0))
            return std::nullopt;
        return std::move(m_found);
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return m_text[m_pos]; }

    // Of `paths`, those that end at a value of this depth.
    PathSet endingAt(PathSet paths, int depth) const
    {
        PathSet ending = 0;
        // A path ends at depth d when it has exactly d steps: member("a") has one step and ends at
        // depth 1, the value of a.
        forEach(paths, [&](std::size_t i) {
            if (m_paths[i].m_steps.size() == std::size_t(depth))
                ending |= PathSet(1) << i;
        });
        return ending;
    }

    PathSet wantingText(PathSet paths) const
    {
        PathSet wanting = 0;
        forEach(paths, [&](std::size_t i) {
            if (m_paths[i].m_wantsText)
                wanting |= PathSet(1) << i;
        });
        return wanting;
    }

    template <typename Visit> static void forEach(PathSet paths, Visit &&visit)
    {
        // Visits the index of each set bit, lowest first, and stops once no higher bit is set.
        for (std::size_t i = 0; paths; ++i, paths >>= 1) {
            if (paths & 1)
                visit(i);
        }
    }

    // count rises for every value found, but kind comes from the first only: an everyElement path
    // over [1,"a"] ends with count 2 and kind Number.
    void record(PathSet found, JsonKind kind)
    {
        forEach(found, [&](std::size_t i) {
            if (m_found[i].count++ == 0)
                m_found[i].kind = kind;
        });
    }

    // Both emitters skip paths absent from the set, so values nobody wants cost no memory;
    // emitQuoted escapes its piece, emitRaw does not.
    void emitRaw(PathSet to, QStringView text)
    {
        forEach(to, [&](std::size_t i) { m_found[i].text += text; });
    }

    void emitQuoted(PathSet to, QStringView text)
    {
        forEach(to, [&](std::size_t i) { appendQuotedCharacters(m_found[i].text, text); });
    }

    void skipSpace()
    {
        while (!atEnd()) {
            const QChar c = peek();
            // Every code unit up to 0x20 counts as a blank, control characters included.
            if (c.unicode() <= 0x20) {
                ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'/') {
                // A // comment runs to the line end; the newline itself is then skipped as a
                // blank.
                while (!atEnd() && peek() != u'\n' && peek() != u'\r')
                    ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'*') {
                const qsizetype close = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                m_pos = close < 0 ? m_text.size() : close + 2;
            } else {
                return;
            }
        }
    }

    // A literal counts only when the next character ends the word, so "nullable" is not null.
    bool startsWithLiteral() const
    {
        for (const char *literal : {"true", "false", "null"}) {
            const QLatin1String word(literal);
            if (m_text.sliced(m_pos).startsWith(word)) {
                const qsizetype after = m_pos + word.size();
                if (after >= m_text.size() || !isWordChar(m_text[after]))
                    return true;
            }
        }
        return false;
    }

    // An empty array element: a null.
    void readEmpty(int depth, PathSet walking, PathSet writing)
    {
        // Written into the enclosing texts and recorded as a Null for paths ending at this
        // element, so [1,,2] is written [1,null,2].
        const PathSet found = endingAt(walking, depth);
        emitRaw(writing | wantingText(found), u"null");
        record(found, JsonKind::Null);
    }

    bool readValue(int depth, PathSet walking, PathSet writing)
    {
        // Depth 0 is the top value, so a value inside more than JsonNestingLimit containers fails
        // the whole read and the recursion stays bounded.
        if (depth > JsonNestingLimit)
            return false;
        skipSpace();
        if (atEnd())
            return false;
        // Paths ending here are dropped from walking, so every path passed on has a step at this
        // depth and readObject or readArray may index m_steps[depth]. Those wanting text join
        // writing for a container or number, which then writes its JSON text to them as well.
        const PathSet found = endingAt(walking, depth);
        const PathSet text = wantingText(found);
        walking &= ~found;
        const QChar c = peek();
        JsonKind kind;
        bool read = true;
        if (c == u'{') {
            kind = JsonKind::Object;
            read = readObject(depth, walking, writing | text);
        } else if (c == u'[') {
            kind = JsonKind::Array;
            read = readArray(depth, walking, writing | text);
        } else if (c == u'"' || c == u'\'') {
            kind = JsonKind::String;
            // A string gives its own characters, unescaped, to paths ending here and its escaped,
            // quoted form to the enclosing texts.
            read = readString(nullptr, text, writing);
        } else if (c == u'-' || c.isDigit()) {
            kind = JsonKind::Number;
            read = readNumber(writing | text);
        } else if (isWordChar(c)) {
            // An unquoted word never fails: a literal keeps its kind, and any other word reads as
            // a string.
            kind = readWord(text, writing);
        } else {
            return false;
        }
        // A failed value records nothing, and the failure travels up until read gives nothing at
        // all.
        if (read)
            record(found, kind);
        return read;
    }

    JsonKind readWord(PathSet raw, PathSet quoted)
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isWordChar(peek()))
            ++m_pos;
        const QStringView word = m_text.sliced(start, m_pos - start);
        const bool isTrue = word == QLatin1String("true");
        if (isTrue || word == QLatin1String("false") || word == QLatin1String("null")) {
            emitRaw(raw | quoted, word);
            // The three literals differ in their first letter: true and false are Boolean, null is
            // Null.
            return isTrue || word.startsWith(u'f') ? JsonKind::Boolean : JsonKind::Null;
        }
        // Any other word is a string: paths ending here get it bare and enclosing texts get it
        // quoted, so {a:b} is written {"a":"b"}.
        emitRaw(raw, word);
        emitRaw(quoted, u"\"");
        emitQuoted(quoted, word);
        emitRaw(quoted, u"\"");
        return JsonKind::String;
    }

    bool readNumber(PathSet to)
    {
        const qsizetype start = m_pos;
        if (peek() == u'-')
            ++m_pos;
        const auto digits = [this] {
            const qsizetype from = m_pos;
            // Only ASCII digits count, because isDigit also accepts other scripts' digits. -1.5e+3
            // passes, while 1. and 1e fail the read.
            while (!atEnd() && peek().isDigit() && peek().unicode() < 0x80)
                ++m_pos;
            return m_pos > from;
        };
        if (!digits())
            return false;
        if (!atEnd() && peek() == u'.') {
            ++m_pos;
            if (!digits())
                return false;
        }
        if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
            ++m_pos;
            if (!atEnd() && (peek() == u'+' || peek() == u'-'))
                ++m_pos;
            if (!digits())
                return false;
        }
        // The number's text is passed on unchanged, so 1.50 keeps its trailing zero.
        emitRaw(to, m_text.sliced(start, m_pos - start));
        return true;
    }

    // A quoted string: its characters go to `name` when there is one, as
    // they are to `raw` and quoted again to `quoted`.
    bool readString(QString *name, PathSet raw, PathSet quoted)
    {
        const auto take = [&](QStringView piece) {
            if (name)
                *name += piece;
            emitRaw(raw, piece);
            emitQuoted(quoted, piece);
        };
        // The closing quote must match the opening one, so a single-quoted string may hold a bare
        // double quote.
        const QChar quote = peek();
        ++m_pos;
        emitRaw(quoted, u"\"");
        qsizetype runStart = m_pos;
        while (!atEnd()) {
            const QChar c = peek();
            if (c == quote) {
                take(m_text.sliced(runStart, m_pos - runStart));
                emitRaw(quoted, u"\"");
                ++m_pos;
                return true;
            }
            // Plain characters stay in the current run; an escape flushes the run and then passes
            // on its one decoded unit.
            if (c != u'\\') {
                ++m_pos;
                continue;
            }
            take(m_text.sliced(runStart, m_pos - runStart));
            ++m_pos;
            // A backslash at the very end leaves the string unclosed, which fails the read.
            if (atEnd())
                return false;
            const QChar escaped = peek();
            ++m_pos;
            QChar unit = escaped; // \" \' \\ \/ and anything unknown
            switch (escaped.unicode()) {
            case 'b':
                unit = u'\b';
                break;
            case 'f':
                unit = u'\f';
                break;
            case 'n':
                unit = u'\n';
                break;
            case 'r':
                unit = u'\r';
                break;
            case 't':
                unit = u'\t';
                break;
            case 'u':
                unit = readUnicodeEscape();
                break;
            }
            take(QStringView(&unit, 1));
            runStart = m_pos;
        }
        // Reaching the end of the text before the closing quote fails the read.
        return false;
    }

    // After "\u": four hex digits give a code unit; otherwise the "u" stands.
    QChar readUnicodeEscape()
    {
        if (m_pos + 4 > m_text.size())
            return u'u';
        char16_t unit = 0;
        for (qsizetype i = 0; i < 4; ++i) {
            const int digit = HexDigitValue(m_text[m_pos + i].unicode());
            if (digit < 0)
                return u'u';
            unit = char16_t(unit * 16 + digit);
        }
        m_pos += 4;
        return QChar(unit);
    }

    bool readName(QString &name)
    {
        // A quoted name goes through readString with empty sets, so only name is filled, its
        // escapes decoded.
        name.truncate(0);
        skipSpace();
        if (atEnd())
            return false;
        if (peek() == u'"' || peek() == u'\'')
            return readString(&name, 0, 0);
        const qsizetype start = m_pos;
        while (!atEnd() && isWordChar(peek()))
            ++m_pos;
        name += m_text.sliced(start, m_pos - start);
        // An unquoted name needs at least one word character, so "{,}" fails here.
        return !name.isEmpty();
    }

    bool readObject(int depth, PathSet walking, PathSet writing)
    {
        // Paths that go on by a member name; a path that wants an array ends here.
        PathSet byName = 0;
        forEach(walking, [&](std::size_t i) {
            if (m_paths[i].m_steps[std::size_t(depth)].kind == JsonPath::Step::Kind::Member)
                byName |= PathSet(1) << i;
        });
        // Each enclosing writer receives the object as "name":value pairs, with commas only
        // between them.
        emitRaw(writing, u"{");
        ++m_pos;
        // One buffer serves every object: a name is done with before its value is read.
        QString &name = m_name;
        for (bool first = true;; first = false) {
            skipSpace();
            if (atEnd())
                return false;
            if (peek() == u'}') {
                ++m_pos;
                emitRaw(writing, u"}");
                return true;
            }
            if (!readName(name))
                return false;
            skipSpace();
            if (atEnd() || peek() != u':')
                return false;
            ++m_pos;
            // The comma is written only before a later member, so a trailing comma in the input
            // leaves none in the output.
            if (!first)
                emitRaw(writing, u",");
            emitRaw(writing, u"\"");
            emitQuoted(writing, name);
            emitRaw(writing, u"\":");
            // Only the first member of a name counts.
            PathSet into = 0;
            forEach(byName, [&](std::size_t i) {
                if (m_paths[i].m_steps[std::size_t(depth)].name == name)
                    into |= PathSet(1) << i;
            });
            // Clearing the matched paths means a later duplicate, as in {a:1,a:2}, is read and
            // written but found by no path.
            byName &= ~into;
            if (!readValue(depth + 1, into, writing))
                return false;
            skipSpace();
            if (atEnd())
                return false;
            // After a value only ',' or '}' may follow; a missing comma fails the read.
            if (peek() == u',')
                ++m_pos;
            else if (peek() != u'}')
                return false;
        }
    }

    bool readArray(int depth, PathSet walking, PathSet writing)
    {
        PathSet every = 0;
        PathSet byIndex = 0;
        // Element steps wait for their index and everyElement steps enter every element; member
        // steps find nothing in an array and are dropped.
        forEach(walking, [&](std::size_t i) {
            const JsonPath::Step::Kind kind = m_paths[i].m_steps[std::size_t(depth)].kind;
            if (kind == JsonPath::Step::Kind::EveryElement)
                every |= PathSet(1) << i;
            else if (kind == JsonPath::Step::Kind::Element)
                byIndex |= PathSet(1) << i;
        });
        emitRaw(writing, u"[");
        ++m_pos;
        for (qsizetype index = 0;; ++index) {
            skipSpace();
            if (atEnd())
                return false;
            if (peek() == u']') {
                ++m_pos;
                emitRaw(writing, u"]");
                return true;
            }
            if (index > 0)
                emitRaw(writing, u",");
            // Each element gets the every paths plus the byIndex paths whose index equals its
            // position.
            PathSet into = every;
            forEach(byIndex, [&](std::size_t i) {
                if (m_paths[i].m_steps[std::size_t(depth)].index == index)
                    into |= PathSet(1) << i;
            });
            // A comma where a value should be is an empty element; it is left unconsumed and taken
            // just below as the separator.
            if (peek() == u',')
                readEmpty(depth + 1, into, writing);
            else if (!readValue(depth + 1, into, writing))
                return false;
            skipSpace();
            if (atEnd())
                return false;
            if (peek() == u',')
                ++m_pos;
            else if (peek() != u']')
                return false;
        }
    }

    QStringView m_text;
    // Held by reference, so the caller's paths must outlive the parser.
    const std::vector<JsonPath> &m_paths;
    // One result per path, in the paths' order; read moves it out.
    std::vector<JsonFound> m_found;
    QString m_name;
    qsizetype m_pos = 0;
};

std::optional<std::vector<JsonFound>> ReadJsonPaths(QStringView text, const std::vector<JsonPath> &paths)
{
    // Past JsonPathLimit a path would have no bit in a PathSet, so the read is refused.
    if (paths.size() > JsonPathLimit)
        return std::nullopt;
    return JsonParser(text, paths).read();
}

} // namespace wendrake
