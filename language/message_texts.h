#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace wendrake {

// A window's named message texts: built-in texts that a language file may
// replace.
class TMessageTexts final
{
public:
    using Entry = std::pair<QString, QString>; // id, text

    TMessageTexts(const char *section, std::vector<Entry> builtIn)
        : m_section(section), m_entries(std::move(builtIn))
    {
    }

    // Reads every id of the list from the window's section of the language
    // file; a text that is still non-empty after the bracket rule replaces
    // the entry's.
    void SetLanguageFile(const std::string &relativeName);

    // The current text of `id`; empty for an id that is not in the list.
    QString text(const QString &id) const;

private:
    const char *m_section;
    std::vector<Entry> m_entries;
};

} // namespace wendrake
