#include "message_texts.h"

namespace wendrake {

QString TMessageTexts::text(const QString &id) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == id)
            return entry.second;
    }
    return QString();
}

} // namespace wendrake
