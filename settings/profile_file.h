#pragma once

#include "regular_file.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wendrake {

// Profile (INI) files read and written the way the Windows profile functions
// do, since people edit these files by hand and copy them from Windows:
// section and key names match without regard to ASCII case and surrounding
// blanks; a value loses its surrounding blanks and then one pair of matching
// outer quotes; the first matching section and key win; every line a write
// does not aim at is kept as it was.

// Longest value a read returns, in bytes (the Windows buffer less its zero).
inline constexpr std::size_t ProfileValueLimit = 2047;

// Largest profile file read or rewritten. Settings and language files are a
// few kilobytes; anything much larger is no such file.
inline constexpr qint64 ProfileFileSizeLimit = 1024 * 1024;

// The value of `key` in `section` of the profile text `content`, or nothing
// when either is absent. Not cut to ProfileValueLimit.
std::optional<std::string> FindProfileValue(std::string_view content, std::string_view section,
                                            std::string_view key);

// `content` with `key` in `section` set to `value`: an existing key keeps its
// place and spelling; a missing key or section is added. Line breaks inside
// `value` become blanks, so a value can never add lines of its own; a value
// with blanks or quotes at its ends is quoted, so that it reads back as given.
std::string SetProfileValue(std::string_view content, std::string_view section, std::string_view key,
                            std::string_view value);

// The keys of one section of a profile file, read in one pass: what many
// lookups in the same file use. Key names match without regard to ASCII case;
// the first of a name wins; values are cut as ReadProfileString cuts them.
class ProfileSection final
{
public:
    std::optional<std::string> value(std::string_view key) const;

private:
    friend std::optional<ProfileSection> FindProfileSection(std::string_view content,
                                                            std::string_view section);
    std::unordered_map<std::string, std::string> m_values; // lower-case key -> value
};

// The first section called `section` of the profile text `content`; nothing
// when there is no such section.
std::optional<ProfileSection> FindProfileSection(std::string_view content, std::string_view section);

// Every file function below opens the file afresh and reads it as
// ReadRegularFile does, up to ProfileFileSizeLimit: a pipe, a device or a
// larger file reads like a missing one and is never written.

// Why the file at `path` is passed over although something is there: it is
// a device, a pipe or a socket, larger than ProfileFileSizeLimit, or failed
// to read. Nothing when it reads, or is missing, unreadable or a folder,
// which are no news to anyone.
std::optional<QString> ProfileFileRefusal(const QString &path);

// The same for the file at `path`; nothing also when it cannot be read.
std::optional<ProfileSection> ReadProfileSection(const QString &path, std::string_view section);

// Reads one value from the file at `path`, cut to ProfileValueLimit bytes
// (never inside a UTF-8 sequence). Nothing when the file, section or key is
// missing or the file cannot be read.
std::optional<std::string> ReadProfileString(const QString &path, std::string_view section,
                                             std::string_view key);

enum class ProfileValueKind {
    Plain,
    Secret, // a password or key: the file becomes readable by its owner only
};

// Writes one value into the file at `path`, creating file, section or key as
// needed. The new content replaces the file atomically; a new file is
// readable by its owner only; a write that changes nothing leaves the file
// alone, unless a secret sits in a file others may read. False when the file
// cannot be written, or something that cannot be read is in its place.
bool WriteProfileString(const QString &path, std::string_view section, std::string_view key,
                        std::string_view value, ProfileValueKind kind = ProfileValueKind::Plain);

} // namespace wendrake
