#include "program_folder.h"

#include "executable_folder.h"
#include "params.h"

#include <QFile>

ProgramFolder::ProgramFolder(ResourceLibrary library)
{
    if (library == ResourceLibrary::Present)
        QFile::copy(QStringLiteral(WENDRAKE_BIN_DIR "/OrbelinSys.DLL"), path() + QStringLiteral("OrbelinSys.DLL"));
    wendrake::SetExecutableFolderForTesting(m_dir.path());
    wendrake::SettingsFileName = settingsFile();
    wendrake::Params = wendrake::TParams();
}

ProgramFolder::~ProgramFolder()
{
    wendrake::SetExecutableFolderForTesting(QString());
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

QByteArray ProgramFolder::readSettings() const
{
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
