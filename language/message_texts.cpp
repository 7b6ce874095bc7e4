/*
 * Holds a window's message texts as an ordered list of id and text pairs. The list is updated from
 * a language file section and searched linearly by id.
 */
#include "message_texts.h"

#include "language_file.h"

namespace wendrake {

void TMessageTexts::SetLanguageFile(const std::string &relativeName)
{
    const LanguageSection section(relativeName, m_section);
    for (Entry &entry : m_entries) {
        const std::optional<QString> text = section.text(entry.first);
        if (text && !text->isEmpty())
            entry.second = *text;
    }
}

QString TMessageTexts::text(const QString &id) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == id)
            return entry.second;
    }
    return QString();
}

} // namespace wendrake
