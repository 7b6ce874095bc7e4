/*
 * Makes a temporary folder stand in for the program's folder and swaps the program's global
 * settings file name, language file name and parameters for fresh ones, putting the saved values
 * back in the destructor. The surroundings scope points the program folder and the user
 * configuration folder into the temporary one. The remaining methods write and read the settings
 * and language files there.
 */
#include "program_folder.h"

#include "language_file.h"
#include "virtual_store.h"

#include <QDir>
#include <QFile>

// m_dir is declared before m_surroundings, so the folder exists by the time this lambda reads its
// path.
ProgramFolder::ProgramFolder(ResourceLibrary library)
    : m_surroundings([this](wendrake::Surroundings &surroundings) {
          surroundings.programFolder = m_dir.path();
          // Never the real user's configuration folder.
          surroundings.userConfigFolder = path() + QStringLiteral("user-config");
      }),
      m_previousSettingsFileName(wendrake::SettingsFileName),
      m_previousLanguageFileName(wendrake::LanguageFileName), m_previousParams(wendrake::Params)
{
    // A failed copy is ignored.
    if (library == ResourceLibrary::Present)
        QFile::copy(QStringLiteral(WENDRAKE_BIN_DIR "/OrbelinSys.DLL"),
                    path() + QStringLiteral("OrbelinSys.DLL"));
    // The previous values were saved in the initializer list before these assignments replace
    // them.
    wendrake::SettingsFileName = settingsFile();
    wendrake::LanguageFileName.clear();
    wendrake::Params = wendrake::TParams();
}

ProgramFolder::~ProgramFolder()
{
    wendrake::SettingsFileName = m_previousSettingsFileName;
    wendrake::LanguageFileName = m_previousLanguageFileName;
    wendrake::Params = m_previousParams;
}

QString ProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolder::settingsPath() const
{
    return path() + QStringLiteral("Wendrake.ini");
}

void ProgramFolder::writeSettings(const QByteArray &content) const
{
    QFile file(settingsPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

void ProgramFolder::writeLanguageFile(const QString &name, const QByteArray &content) const
{
    QDir().mkpath(path() + QStringLiteral("Languages"));
    QFile file(path() + QStringLiteral("Languages/") + name + QStringLiteral(".lng"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

void ProgramFolder::copyShippedLanguageFiles() const
{
    QDir().mkpath(path() + QStringLiteral("Languages"));
    const QDir shipped(QStringLiteral(WENDRAKE_BIN_DIR "/Languages"));
    const QStringList names = shipped.entryList({QStringLiteral("*.lng")}, QDir::Files);
    // QFile::copy does not overwrite, so a language file already written by the test keeps its
    // content.
    for (const QString &name : names)
        QFile::copy(shipped.filePath(name), path() + QStringLiteral("Languages/") + name);
}

QByteArray ProgramFolder::readSettings() const
{
    QFile file(settingsPath());
    // A missing or unreadable settings file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
