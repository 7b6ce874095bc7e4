#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "params.h"
#include "surroundings.h"

#include <string>

// A temporary folder posing as the program's own folder, with the busy
// animation bundle copied in (unless asked not to), and a user configuration
// folder inside it. For the fixture's lifetime the program's folder, the
// settings path and the settings record are the fixture's; the ones before
// come back afterwards.
class ProgramFolder final
{
public:
    enum class ResourceLibrary { Present, Missing };

    explicit ProgramFolder(ResourceLibrary library = ResourceLibrary::Present);
    ~ProgramFolder();

    QString path() const; // with a trailing separator
    QString settingsPath() const;
    std::string settingsFile() const { return settingsPath().toStdString(); }

    void writeSettings(const QByteArray &content) const;
    // Languages/<name>.lng with `content`.
    void writeLanguageFile(const QString &name, const QByteArray &content) const;
    // The language files the program ships, into Languages/.
    void copyShippedLanguageFiles() const;
    QByteArray readSettings() const;

private:
    QTemporaryDir m_dir;
    wendrake::SurroundingsScope m_surroundings;
    const std::string m_previousSettingsFileName;
    const std::string m_previousLanguageFileName;
    const wendrake::TParams m_previousParams;
};
