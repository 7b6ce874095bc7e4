/*
 * Splits INI text into classified lines that hold byte offsets and views into the original
 * content. It then finds the first matching section and the first matching key in it, and either
 * returns that key's value or splices a new key line into the text, leaving every other byte as it
 * was. The file functions wrap this parsing: they read the file through ReadRegularFile under
 * ProfileFileSizeLimit, cut values to ProfileValueLimit on UTF-8 boundaries, and write through
 * WriteFileAtomically. Line names and values are string_views into the content, so the content
 * must outlive the lines that point into it.
 */
#include "profile_file.h"

#include "atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace wendrake {

namespace {

// Only space and tab count as blanks. Line breaks never reach trimmed, because splitLines ends
// each line before them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only ASCII letters are lowered, so names with non-ASCII UTF-8 bytes must match byte for byte.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// Both ends must hold the same quote character and the value must be at least two bytes long. So
// 'abc' gives abc, "abc' stays as it is, and a lone " is kept.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        return value.substr(1, value.size() - 2);
    return value;
}

enum class LineKind { Other, Section, Key };

struct Line
{
    std::size_t begin = 0;    // first byte of the line
    std::size_t end = 0;      // one past its last byte, before the line break
    std::size_t nextLine = 0; // one past its line break
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed and unquoted
};

// A line is a comment when its first non-blank character is ';'. A section name lies between '['
// and the last ']'; without a ']' the rest of the line is the name, so "[General" gives "General".
// A key line splits at the first '=', so "a = b=c" has name "a" and value "b=c". A line with no
// '=' is Other.
Line classify(std::string_view content, std::size_t begin, std::size_t end, std::size_t nextLine)
{
    Line line{begin, end, nextLine, LineKind::Other, {}, {}};
    const std::string_view text = trimmed(content.substr(begin, end - begin));
    if (text.empty() || text.front() == ';')
        return line;
    if (text.front() == '[') {
        const std::size_t close = text.rfind(']');
        line.kind = LineKind::Section;
        line.name = trimmed(close == std::string_view::npos || close == 0 ? text.substr(1)
                                                                          : text.substr(1, close - 1));
        return line;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.kind = LineKind::Key;
    line.name = trimmed(text.substr(0, equals));
    line.value = unquoted(trimmed(text.substr(equals + 1)));
    return line;
}

// CR LF, LF and CR all end a line.
std::vector<Line> splitLines(std::string_view content)
{
    std::vector<Line> lines;
    // A UTF-8 byte-order mark (a file saved by a Windows editor) stays where
    // it is, out of the first line.
    std::size_t begin = content.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // A break at the very end of the content adds no empty last line, because the loop stops once
    // begin reaches the size.
    while (begin < content.size()) {
        std::size_t end = begin;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        std::size_t next = end;
        if (next < content.size()) {
            // CR LF is one two-byte break; a lone CR or LF is one byte. For "a\r\nb" the first
            // line has begin 0, end 1 and nextLine 3.
            next += (content[next] == '\r' && next + 1 < content.size() && content[next + 1] == '\n') ? 2 : 1;
        }
        lines.push_back(classify(content, begin, end, next));
        begin = next;
    }
    return lines;
}

struct Location
{
    std::size_t section = 0;    // index of the section header line, or lines.size()
    std::size_t key = 0;        // index of the key line, or lines.size()
    std::size_t sectionEnd = 0; // index of the next section header, or lines.size()
};

// Only the first section with a matching name is searched; later sections of the same name are
// never looked at. When no section matches, all three indices are lines.size().
Location locate(const std::vector<Line> &lines, std::string_view section, std::string_view key)
{
    Location where{lines.size(), lines.size(), lines.size()};
    const std::string_view wantedSection = trimmed(section);
    const std::string_view wantedKey = trimmed(key);
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Section && sameName(lines[i].name, wantedSection))
            break;
    }
    if (i == lines.size())
        return where;
    where.section = i;
    for (++i; i < lines.size() && lines[i].kind != LineKind::Section; ++i) {
        // The loop keeps going after a match so that sectionEnd is found; the check on where.key
        // keeps the first matching key.
        if (where.key == lines.size() && lines[i].kind == LineKind::Key && sameName(lines[i].name, wantedKey))
            where.key = i;
    }
    where.sectionEnd = i;
    return where;
}

// New lines reuse the style of the file's first line break. A file with no break at all gets LF.
std::string_view lineBreakOf(std::string_view content)
{
    const std::size_t at = content.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return "\n";
    if (content[at] == '\r')
        return (at + 1 < content.size() && content[at + 1] == '\n') ? "\r\n" : "\r";
    return "\n";
}

// Each CR or LF becomes one space, so "a\nb" is stored as "a b" and a value can never start a new
// line.
std::string withoutLineBreaks(std::string_view value)
{
    std::string clean(value);
    for (char &c : clean) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return clean;
}

// A value as written: in double quotes when its own blanks or quotes would
// otherwise be taken away on reading, so that it reads back unchanged.
std::string writtenForm(const std::string &value)
{
    // Example: " x" is written as "\" x\"". The value "q" in quotes is written as ""q"", which
    // reads back, after one pair of quotes is taken off, as the quoted q that was given. An empty
    // value is written as nothing.
    const bool blankEdge = !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
    if (blankEdge || unquoted(value).size() != value.size())
        return '"' + value + '"';
    return value;
}

// Cuts to `limit` bytes, backing off so that no UTF-8 sequence is split.
std::string cutToLimit(std::string value, std::size_t limit)
{
    // value[cut] is the first byte that would be dropped. While it is a continuation byte (bits
    // 10xxxxxx), the cut moves back until it reaches the lead byte, which is dropped as well.
    // Example: with limit 2047 and a three-byte character starting at 2046, cut stops at 2046.
    if (value.size() <= limit)
        return value;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    value.resize(cut);
    return value;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    // Any status other than Read, whether a refusal or a missing file, gives nothing.
    FileReadResult file = ReadRegularFile(path, ProfileFileSizeLimit);
    if (file.status != FileReadStatus::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

std::string lowerCase(std::string_view name)
{
    std::string lower(name);
    for (char &c : lower)
        c = asciiLower(c);
    return lower;
}

} // namespace

// The key is trimmed and lowered the same way the stored names were.
std::optional<std::string> ProfileSection::value(std::string_view key) const
{
    const auto found = m_values.find(lowerCase(trimmed(key)));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::optional<ProfileSection> FindProfileSection(std::string_view content, std::string_view section)
{
    const std::vector<Line> lines = splitLines(content);
    const Location where = locate(lines, section, std::string_view());
    if (where.section == lines.size())
        return std::nullopt;
    ProfileSection result;
    // emplace never overwrites an entry, so the first of two keys with the same name wins.
    for (std::size_t i = where.section + 1; i < where.sectionEnd; ++i) {
        if (lines[i].kind == LineKind::Key)
            result.m_values.emplace(lowerCase(lines[i].name),
                                    cutToLimit(std::string(lines[i].value), ProfileValueLimit));
    }
    return result;
}

std::optional<QString> ProfileFileRefusal(const QString &path)
{
    const FileReadStatus status = ReadRegularFile(path, ProfileFileSizeLimit).status;
    // The whole file is read, up to the limit, just to learn its status.
    if (status == FileReadStatus::Read || status == FileReadStatus::CannotOpen || QFileInfo(path).isDir())
        return std::nullopt;
    return FileRefusal(path, status, ProfileFileSizeLimit);
}

std::optional<ProfileSection> ReadProfileSection(const QString &path, std::string_view section)
{
    const std::optional<QByteArray> content = readWholeFile(path);
    if (!content)
        return std::nullopt;
    return FindProfileSection(std::string_view(content->constData(), std::size_t(content->size())), section);
}

std::optional<std::string> FindProfileValue(std::string_view content, std::string_view section,
                                            std::string_view key)
{
    const std::vector<Line> lines = splitLines(content);
    const Location where = locate(lines, section, key);
    if (where.key == lines.size())
        return std::nullopt;
    // The value is not cut here; ReadProfileString cuts it.
    return std::string(lines[where.key].value);
}

std::string SetProfileValue(std::string_view content, std::string_view section, std::string_view key,
                            std::string_view value)
{
    const std::vector<Line> lines = splitLines(content);
    const Location where = locate(lines, section, key);
    const std::string_view lineBreak = lineBreakOf(content);
    const std::string cleanValue = writtenForm(withoutLineBreaks(value));

    // The raw line is replaced from begin to end, so its leading blanks and the blanks around '='
    // are lost, but the name keeps its spelling and the line break after it is kept. Example: "
    // Port = 80" becomes "Port=8080".
    if (where.key != lines.size()) {
        const Line &line = lines[where.key];
        std::string result(content.substr(0, line.begin));
        result.append(line.name).append("=").append(cleanValue);
        result.append(content.substr(line.end));
        return result;
    }

    const std::string keyLine = std::string(trimmed(key)) + "=" + cleanValue;
    // A missing section is appended at the end of the file. An unfinished last line first gets a
    // break, and a non-empty file gets a blank line before the header. Example: "a=1" becomes
    // "a=1\n\n[S]\nk=v\n", and empty content becomes "[S]\nk=v\n".
    if (where.section == lines.size()) {
        std::string result(content);
        if (!result.empty() && result.back() != '\n' && result.back() != '\r')
            result.append(lineBreak);
        if (!result.empty())
            result.append(lineBreak);
        result.append("[").append(trimmed(section)).append("]").append(lineBreak);
        result.append(keyLine).append(lineBreak);
        return result;
    }

    // A new key goes after the last non-blank line of its section.
    std::size_t after = where.section;
    // Comment lines count as non-blank. Blank lines at the end of the section stay between the new
    // key and the next header. A section with no such line puts the key right after its header.
    for (std::size_t i = where.section + 1; i < where.sectionEnd; ++i) {
        if (!trimmed(content.substr(lines[i].begin, lines[i].end - lines[i].begin)).empty())
            after = i;
    }
    const Line &anchor = lines[after];
    std::string result(content.substr(0, anchor.nextLine));
    // The anchor line has no break only when it is the last line of the file; a break is added so
    // that the key starts a new line.
    if (anchor.nextLine == anchor.end)
        result.append(lineBreak);
    result.append(keyLine).append(lineBreak);
    result.append(content.substr(anchor.nextLine));
    return result;
}

std::optional<std::string> ReadProfileString(const QString &path, std::string_view section,
                                             std::string_view key)
{
    const std::optional<QByteArray> content = readWholeFile(path);
    if (!content)
        return std::nullopt;
    std::optional<std::string> value =
        FindProfileValue(std::string_view(content->constData(), std::size_t(content->size())), section, key);
    if (value)
        *value = cutToLimit(std::move(*value), ProfileValueLimit);
    return value;
}

bool WriteProfileString(const QString &path, std::string_view section, std::string_view key,
                        std::string_view value, ProfileValueKind kind)
{
    const QFileInfo info(path);
    // Whatever is in the file's place, a link that leads nowhere included,
    // must read as a profile file: a write never replaces a pipe or a device,
    // nor follows a link into one.
    const bool existed = info.exists() || info.isSymLink();
    QByteArray old;
    if (existed) {
        // A file marked read-only is refused, as the original platform did;
        // by root too, who may write anything.
        constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // A file counts as writable only when it passes the isWritable check and also has at least
        // one write permission bit set.
        if (!info.isWritable() || !(info.permissions() & anyWrite))
            return false;
        const std::optional<QByteArray> content = readWholeFile(path);
        if (!content)
            return false;
        old = *content;
    }
    const bool secret = kind == ProfileValueKind::Secret;
    constexpr QFile::Permissions othersAccess = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // A secret in an existing file that grants any group or other permission forces a rewrite even
    // when the value is the same, so that the OwnerOnly write can take that access away.
    const bool exposedSecret = secret && existed && (info.permissions() & othersAccess);
    const std::string_view oldView(old.constData(), std::size_t(old.size()));
    // The comparison uses the value with its line breaks replaced, the same form a read would
    // return. A missing key gives nullopt, which never equals a string, so it is always written.
    if (existed && !exposedSecret && FindProfileValue(oldView, section, key) == withoutLineBreaks(value))
        return true;

    // For a file that did not exist, old is empty, so the section and the key are both created
    // from nothing.
    const std::string updated = SetProfileValue(oldView, section, key, value);
    // Even a file without secrets may come to hold a proxy password.
    return WriteFileAtomically(path, QByteArray::fromStdString(updated),
                               secret ? FileAccess::OwnerOnly : FileAccess::NewFileOwnerOnly);
}

} // namespace wendrake
