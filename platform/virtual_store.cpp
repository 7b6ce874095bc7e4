#include "virtual_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace wendrake {

namespace {

QString &configOverride()
{
    static QString folder;
    return folder;
}

QString userConfigFolder()
{
    const QString forced = configOverride();
    return forced.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : forced;
}

// Whether the program folder is one this user may not create and replace
// files in, as an atomic write needs; the kernel's own answer, root included.
// A folder that is missing, or no folder at all, is no reason to redirect:
// the write then fails as it would anyway.
bool folderReadOnly(const QString &programFile)
{
    const QFileInfo folder(QFileInfo(programFile).absolutePath());
    return folder.isDir() && ::access(QFile::encodeName(folder.filePath()).constData(), W_OK | X_OK) != 0;
}

} // namespace

QString VirtualStoreCopy(const QString &programFile)
{
    return userConfigFolder() + QStringLiteral("/wendrake/") + QFileInfo(programFile).fileName();
}

QString VirtualStoreReadPath(const QString &programFile)
{
    const QString copy = VirtualStoreCopy(programFile);
    return folderReadOnly(programFile) && QFileInfo::exists(copy) ? copy : programFile;
}

QString VirtualStoreWritePath(const QString &programFile)
{
    if (!folderReadOnly(programFile))
        return programFile;
    const QString copy = VirtualStoreCopy(programFile);
    if (!QFileInfo::exists(copy)) {
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (QFile::copy(programFile, copy))
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return copy;
}

void SetUserConfigFolderForTesting(const QString &folder)
{
    configOverride() = folder;
}

} // namespace wendrake
