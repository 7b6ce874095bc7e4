#include "language_file.h"

#include "executable_folder.h"
#include "ini_access.h"
#include "locale_info.h"
#include "number_text.h"

#include <QDir>
#include <QFileInfo>

namespace wendrake {

std::string LanguageFileName;

std::string LanguageFileNameOf(const std::string &languageName)
{
    return ".\\Languages\\" + languageName + ".lng";
}

QString LanguageFilePath(const std::string &relativeName)
{
    QString relative = QString::fromStdString(relativeName);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1String("./")))
        relative.remove(0, 2);
    return ExecutableFolder() + relative;
}

std::vector<std::string> ListLanguageFiles()
{
    const QDir folder(ExecutableFolder() + QStringLiteral("Languages"));
    const QStringList entries = folder.entryList(
        {QStringLiteral("*.lng")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Unsorted);
    std::vector<std::string> names;
    names.reserve(std::size_t(entries.size()));
    for (const QString &entry : entries)
        names.push_back(entry.chopped(4).toStdString());
    return names;
}

std::string LanguageNameForAbbreviation(const std::string &abbreviation)
{
    if (abbreviation == "CHS")
        return "Chinese-Simp";
    if (abbreviation == "CHT")
        return "Chinese-Trad";
    if (abbreviation == "KOR")
        return "Korean";
    return "English";
}

void ResolveDisplayLanguage(const std::string &settingsFile)
{
    std::string name = IniReadString(settingsFile, "General", "DisplayLanguage");
    if (name.empty()) {
        name = LanguageNameForAbbreviation(GetSystemLocaleInfo(LOCALE_SABBREVLANGNAME));
        IniWriteString(settingsFile, "General", "DisplayLanguage", name);
    }
    LanguageFileName = LanguageFileNameOf(name);
    // Files copied from Windows may differ from the setting in letter case only.
    if (!QFileInfo(LanguageFilePath(LanguageFileName)).isFile()) {
        for (const std::string &listed : ListLanguageFiles()) {
            if (QString::fromStdString(listed).compare(QString::fromStdString(name), Qt::CaseInsensitive) ==
                    0 &&
                QFileInfo(LanguageFilePath(LanguageFileNameOf(listed))).isFile()) {
                LanguageFileName = LanguageFileNameOf(listed);
                break;
            }
        }
    }
    if (!QFileInfo(LanguageFilePath(LanguageFileName)).isFile()) {
        LanguageFileName = LanguageFileNameOf("English");
        IniWriteString(settingsFile, "General", "DisplayLanguage", "English");
    }
}

LanguageSection::LanguageSection(const std::string &relativeName, const char *section)
    : m_section(ReadProfileSection(LanguageFilePath(relativeName), section))
{
}

std::optional<QString> LanguageSection::text(const QString &key) const
{
    if (!m_section)
        return std::nullopt;
    const std::optional<std::string> value = m_section->value(key.toStdString());
    if (!value || value->empty())
        return std::nullopt;
    QString text = QString::fromStdString(*value);
    if (text.size() >= 2 && text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')))
        text = text.sliced(1, text.size() - 2);
    return text;
}

std::optional<int> LanguageSection::number(const QString &key) const
{
    if (!m_section)
        return std::nullopt;
    const std::optional<std::string> value = m_section->value(key.toStdString());
    if (!value)
        return std::nullopt;
    return ParseProfileInteger(*value);
}

} // namespace wendrake
