#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>

// A temporary folder posing as the program's own folder, with the busy
// animation bundle copied in (unless asked not to). The program's settings
// path is pointed at it for the fixture's lifetime.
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
};
