#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace wendrake {

// A value read by ReadJsonLenient.
class JsonValue final
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind() const { return m_kind; }

    // The member called `name` (exact case; the first of that name), or null
    // when absent or when this is no object.
    const JsonValue *member(QStringView name) const;

    // Array length and element; 0 and null for anything but an array.
    int length() const;
    const JsonValue *at(int index) const;

    // A string's own characters; for other kinds the value's JSON text.
    QString toText() const;

private:
    friend class JsonParser;

    void writeJson(QString &out) const;

    Kind m_kind = Kind::Null;
    QString m_text; // string characters, number text, or the literal
    std::vector<JsonValue> m_items;
    std::vector<QString> m_names; // object member names, parallel to m_items
};

// Reads the first complete value at the start of `text` and ignores what
// follows. Lenient: single-quoted strings, unquoted member names, comments,
// empty array elements and a trailing comma are accepted; a text that begins
// with a plain word reads as one string holding the whole text. Nothing when
// the text cannot be read, and nothing for nesting deeper than
// JsonNestingLimit.
std::optional<JsonValue> ReadJsonLenient(QStringView text);

inline constexpr int JsonNestingLimit = 512;

} // namespace wendrake
