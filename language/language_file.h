#pragma once

#include "profile_file.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace wendrake {

// The active language file, relative to the executable's folder:
// ".\Languages\" + language name + ".lng". Set by ResolveDisplayLanguage.
extern std::string LanguageFileName;

// ".\Languages\<name>.lng".
std::string LanguageFileNameOf(const std::string &languageName);

// Where a language file named relative to the executable's folder lies.
QString LanguageFilePath(const std::string &relativeName);

// The names of the language files in the Languages folder beside the
// program, without ".lng", in the order the directory listing gives them;
// hidden entries and folders whose names match are listed too.
std::vector<std::string> ListLanguageFiles();

// The language the program picks for a system language abbreviation:
// "CHS" Chinese-Simp, "CHT" Chinese-Trad, "KOR" Korean, anything else English.
std::string LanguageNameForAbbreviation(const std::string &abbreviation);

// Chooses the display language: DisplayLanguage from the settings file, or
// when empty one from the system locale (written back); its file is found
// without regard to letter case; when it is missing, or refused as the
// settings file would be (a pipe, a device, a file too large), English
// (written back). Sets LanguageFileName. A failed write throws Error and
// leaves the steps after it undone. Returns why a file in the way was
// refused, for the user; nothing when none was.
std::optional<QString> ResolveDisplayLanguage(const std::string &settingsFile);

// One window's section of a language file.
class LanguageSection final
{
public:
    // Reads `section` of the language file `relativeName`; an unreadable
    // file or a missing section reads as empty.
    LanguageSection(const std::string &relativeName, const char *section);
    explicit LanguageSection(std::optional<ProfileSection> section) : m_section(std::move(section)) {}

    // The text of `key`: nothing when the key is missing or its value empty;
    // a value in "<" and ">" loses them and may so become empty.
    std::optional<QString> text(const QString &key) const;

    // A whole number under `key`; nothing when missing or not a number.
    std::optional<int> number(const QString &key) const;

private:
    std::optional<ProfileSection> m_section;
};

} // namespace wendrake
