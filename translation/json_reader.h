#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace wendrake {

enum class JsonKind { Null, Boolean, Number, String, Array, Object };

// Where the wanted values sit in a document, from its top: member names,
// array positions and "every element". An empty path is the whole value.
// Only values on a path are looked at closely; everything else is checked
// and skipped without being built, so a reading costs little more memory
// than what is found.
class JsonPath final
{
public:
    // The object's first member of that name (exact case).
    JsonPath &member(QString name);
    // The array's element at `index`; an empty element is null.
    JsonPath &element(int index);
    // Each element of the array, in order.
    JsonPath &everyElement();
    // Only count the values found and note the first one's kind: no text is
    // built (a whole array, say, that only has to be there).
    JsonPath &kindOnly();

private:
    friend class JsonParser;

    struct Step
    {
        enum class Kind { Member, Element, EveryElement };
        Kind kind;
        QString name;  // Member
        int index = 0; // Element
    };
    std::vector<Step> m_steps;
    bool m_wantsText = true;
};

// What a document holds at one path.
struct JsonFound
{
    int count = 0;                  // values found there
    JsonKind kind = JsonKind::Null; // the first one's kind, when there is one
    // Their string forms joined in document order: a string's own
    // characters; for a value of another kind its JSON text (strict JSON,
    // no blanks, an empty array element written as null).
    QString text;
};

inline constexpr int JsonNestingLimit = 512;
inline constexpr std::size_t JsonPathLimit = 64;

// Reads the first complete value at the start of `text`, ignoring what
// follows, and gives what it holds at each of `paths`, in their order.
// Lenient: single-quoted strings, unquoted member names, comments, empty
// array elements and a trailing comma are accepted; a text that begins with a
// plain word reads as one string holding the whole text. Nothing when the
// text cannot be read, for nesting deeper than JsonNestingLimit, and for more
// than JsonPathLimit paths. Time is linear in the text's length.
std::optional<std::vector<JsonFound>> ReadJsonPaths(QStringView text, const std::vector<JsonPath> &paths);

} // namespace wendrake
