/*
 * Finds and reads the language files beside the executable. ResolveDisplayLanguage takes the
 * language name from the settings or from the system locale and stores the chosen relative file
 * name in the global LanguageFileName. When that file is not usable, it tries a case-insensitive
 * match from the folder listing and then English, keeping the first refusal reason it meets.
 * LanguageSection reads one section of the file such a relative name points to. Its text and
 * number accessors give nothing for missing keys.
 */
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
    // Example: "Korean" gives ".\Languages\Korean.lng"; LanguageFilePath turns the backslashes
    // into slashes.
    return ".\\Languages\\" + languageName + ".lng";
}

QString LanguageFilePath(const std::string &relativeName)
{
    QString relative = QString::fromStdString(relativeName);
    // Example: ".\Languages\Korean.lng" becomes "Languages/Korean.lng". ExecutableFolder() is
    // joined here and in ListLanguageFiles with no separator added.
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

namespace {

// Whether the components can read the language file: a regular file. One in
// the way that is refused (a pipe, a device, a file too large) is passed over
// like a missing one, and the first such is noted in `refusal`.
bool usableLanguageFile(const std::string &relativeName, std::optional<QString> &refusal)
{
    const QString path = LanguageFilePath(relativeName);
    if (const std::optional<QString> why = ProfileFileRefusal(path)) {
        // Only the first refusal is kept, so the message names the first file passed over.
        if (!refusal)
            refusal = *why;
        return false;
    }
    return QFileInfo(path).isFile();
}

} // namespace

std::optional<QString> ResolveDisplayLanguage(const std::string &settingsFile)
{
    std::string name = IniReadString(settingsFile, "General", "DisplayLanguage");
    if (name.empty()) {
        name = LanguageNameForAbbreviation(GetSystemLocaleInfo(LOCALE_SABBREVLANGNAME));
        IniWriteString(settingsFile, "General", "DisplayLanguage", name);
    }
    LanguageFileName = LanguageFileNameOf(name);
    std::optional<QString> refusal;
    // The folder is listed only when the exact name was not usable; otherwise the loop runs over
    // an empty vector.
    bool found = usableLanguageFile(LanguageFileName, refusal);
    // Files copied from Windows may differ from the setting in letter case only.
    for (const std::string &listed : found ? std::vector<std::string>() : ListLanguageFiles()) {
        if (QString::fromStdString(listed).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0 &&
            usableLanguageFile(LanguageFileNameOf(listed), refusal)) {
            LanguageFileName = LanguageFileNameOf(listed);
            found = true;
            break;
        }
    }
    if (!found) {
        LanguageFileName = LanguageFileNameOf("English");
        // English is taken even when its file is missing or refused; this call only records a
        // refusal.
        usableLanguageFile(LanguageFileName, refusal);
        IniWriteString(settingsFile, "General", "DisplayLanguage", "English");
    }
    if (!refusal)
        return std::nullopt;
    return *refusal + QStringLiteral("; the texts are shown in English");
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
    // Example: "<OK>" gives "OK", and "<>" gives an empty text, whereas an empty value gives
    // nothing.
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
    // Unlike text, an empty value is passed on to ParseProfileInteger.
    return ParseProfileInteger(*value);
}

} // namespace wendrake
