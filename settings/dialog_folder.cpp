#include "dialog_folder.h"

#include "error.h"
#include "ini_access.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace wendrake {

namespace {

const char Section[] = "General";
const char Key[] = "LastFolder";

} // namespace

QString DialogStartFolder(const std::string &settingsFile)
{
    // A relative name would depend on the current folder.
    const QFileInfo last(QString::fromStdString(IniReadString(settingsFile, Section, Key)));
    if (last.isAbsolute() && last.isDir())
        return last.absoluteFilePath();
    const QFileInfo documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!documents.filePath().isEmpty() && documents.isDir())
        return documents.absoluteFilePath();
    return QDir::homePath();
}

void RememberDialogFolder(const std::string &settingsFile, const QString &chosenFile)
{
    const QString folder = QFileInfo(chosenFile).absolutePath();
    try {
        IniWriteString(settingsFile, Section, Key, folder.toStdString());
    } catch (const Error &) {
        // The next dialog starts elsewhere; the command itself went well.
    }
}

} // namespace wendrake
