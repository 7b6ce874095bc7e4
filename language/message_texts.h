#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace wendrake {

// A window's named message texts: built-in texts that a language file may
// replace.
class TMessageTexts final
{
public:
    using Entry = std::pair<QString, QString>; // id, text

    explicit TMessageTexts(std::vector<Entry> builtIn) : m_entries(std::move(builtIn)) {}

    // The current text of `id`; empty for an id that is not in the list.
    QString text(const QString &id) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace wendrake
