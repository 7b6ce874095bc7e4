#include "json_reader.h"

#include "number_text.h"

namespace wendrake {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'-';
}

void writeQuoted(QString &out, const QString &text)
{
    out += u'"';
    for (QChar c : text) {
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
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

} // namespace

class JsonParser final
{
public:
    explicit JsonParser(QStringView text) : m_text(text) {}

    std::optional<JsonValue> readDocument()
    {
        skipSpace();
        if (atEnd())
            return std::nullopt;
        const QChar first = peek();
        if (first.isLetter() && !startsWithLiteral()) {
            JsonValue whole;
            whole.m_kind = JsonValue::Kind::String;
            whole.m_text = m_text.toString();
            return whole;
        }
        JsonValue value;
        if (!readValue(value, 0))
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return m_text[m_pos]; }

    void skipSpace()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.unicode() <= 0x20) {
                ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'/') {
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

    bool readValue(JsonValue &value, int depth)
    {
        if (depth > JsonNestingLimit)
            return false;
        skipSpace();
        if (atEnd())
            return false;
        const QChar c = peek();
        if (c == u'{')
            return readObject(value, depth);
        if (c == u'[')
            return readArray(value, depth);
        if (c == u'"' || c == u'\'') {
            value.m_kind = JsonValue::Kind::String;
            return readString(value.m_text);
        }
        if (c == u'-' || c.isDigit())
            return readNumber(value);
        if (isWordChar(c))
            return readWord(value);
        return false;
    }

    bool readWord(JsonValue &value)
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isWordChar(peek()))
            ++m_pos;
        value.m_text = m_text.sliced(start, m_pos - start).toString();
        if (value.m_text == QLatin1String("true") || value.m_text == QLatin1String("false"))
            value.m_kind = JsonValue::Kind::Boolean;
        else if (value.m_text == QLatin1String("null"))
            value.m_kind = JsonValue::Kind::Null;
        else
            value.m_kind = JsonValue::Kind::String;
        return true;
    }

    bool readNumber(JsonValue &value)
    {
        const qsizetype start = m_pos;
        if (peek() == u'-')
            ++m_pos;
        const auto digits = [this] {
            const qsizetype from = m_pos;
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
        value.m_kind = JsonValue::Kind::Number;
        value.m_text = m_text.sliced(start, m_pos - start).toString();
        return true;
    }

    bool readString(QString &out)
    {
        const QChar quote = peek();
        ++m_pos;
        qsizetype runStart = m_pos;
        while (!atEnd()) {
            const QChar c = peek();
            if (c == quote) {
                out += m_text.sliced(runStart, m_pos - runStart);
                ++m_pos;
                return true;
            }
            if (c != u'\\') {
                ++m_pos;
                continue;
            }
            out += m_text.sliced(runStart, m_pos - runStart);
            ++m_pos;
            if (atEnd())
                return false;
            const QChar escaped = peek();
            ++m_pos;
            switch (escaped.unicode()) {
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u':
                out += readUnicodeEscape();
                break;
            default:
                out += escaped;
                break; // \" \' \\ \/ and anything unknown
            }
            runStart = m_pos;
        }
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
        skipSpace();
        if (atEnd())
            return false;
        if (peek() == u'"' || peek() == u'\'')
            return readString(name);
        const qsizetype start = m_pos;
        while (!atEnd() && isWordChar(peek()))
            ++m_pos;
        name = m_text.sliced(start, m_pos - start).toString();
        return !name.isEmpty();
    }

    bool readObject(JsonValue &value, int depth)
    {
        value.m_kind = JsonValue::Kind::Object;
        ++m_pos;
        for (;;) {
            skipSpace();
            if (atEnd())
                return false;
            if (peek() == u'}') {
                ++m_pos;
                return true;
            }
            QString name;
            if (!readName(name))
                return false;
            skipSpace();
            if (atEnd() || peek() != u':')
                return false;
            ++m_pos;
            JsonValue member;
            if (!readValue(member, depth + 1))
                return false;
            value.m_names.push_back(std::move(name));
            value.m_items.push_back(std::move(member));
            skipSpace();
            if (atEnd())
                return false;
            if (peek() == u',')
                ++m_pos;
            else if (peek() != u'}')
                return false;
        }
    }

    bool readArray(JsonValue &value, int depth)
    {
        value.m_kind = JsonValue::Kind::Array;
        ++m_pos;
        for (;;) {
            skipSpace();
            if (atEnd())
                return false;
            if (peek() == u']') {
                ++m_pos;
                return true;
            }
            JsonValue item;
            if (peek() != u',' && !readValue(item, depth + 1))
                return false;
            value.m_items.push_back(std::move(item));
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
    qsizetype m_pos = 0;
};

const JsonValue *JsonValue::member(QStringView name) const
{
    if (m_kind != Kind::Object)
        return nullptr;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name)
            return &m_items[i];
    }
    return nullptr;
}

int JsonValue::length() const
{
    return m_kind == Kind::Array ? int(m_items.size()) : 0;
}

const JsonValue *JsonValue::at(int index) const
{
    if (m_kind != Kind::Array || index < 0 || index >= length())
        return nullptr;
    return &m_items[std::size_t(index)];
}

QString JsonValue::toText() const
{
    if (m_kind == Kind::String)
        return m_text;
    QString out;
    writeJson(out);
    return out;
}

void JsonValue::writeJson(QString &out) const
{
    switch (m_kind) {
    case Kind::String:
        writeQuoted(out, m_text);
        return;
    case Kind::Null:
        out += QLatin1String("null");
        return;
    case Kind::Boolean:
    case Kind::Number:
        out += m_text;
        return;
    case Kind::Array:
        out += u'[';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                out += u',';
            m_items[i].writeJson(out);
        }
        out += u']';
        return;
    case Kind::Object:
        out += u'{';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                out += u',';
            writeQuoted(out, m_names[i]);
            out += u':';
            m_items[i].writeJson(out);
        }
        out += u'}';
        return;
    }
}

std::optional<JsonValue> ReadJsonLenient(QStringView text)
{
    return JsonParser(text).readDocument();
}

} // namespace wendrake
