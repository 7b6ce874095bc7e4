#include "virtual_store.h"

#include "surroundings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace wendrake {

namespace {

QString userConfigFolder()
{
    const QString &forced = CurrentSurroundings().userConfigFolder;
    return forced.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                            : forced;
}

// Whether settings must go to the per-user copy: the program folder is an
// installed one, or one this user may not create and replace files in, as an
// atomic write needs (the kernel's own answer). A folder that is missing, or
// no folder at all, is no reason to redirect: the write fails as it would.
bool perUser(const QString &programFile)
{
    const QFileInfo folder(QFileInfo(programFile).absolutePath());
    if (!folder.isDir())
        return false;
    return QFileInfo::exists(QDir(folder.filePath()).filePath(QLatin1String(PerUserSettingsMarker))) ||
           ::access(QFile::encodeName(folder.filePath()).constData(), W_OK | X_OK) != 0;
}

} // namespace

QString VirtualStoreCopy(const QString &programFile)
{
    return userConfigFolder() + QStringLiteral("/wendrake/") + QFileInfo(programFile).fileName();
}

QString VirtualStoreReadPath(const QString &programFile)
{
    const QString copy = VirtualStoreCopy(programFile);
    return perUser(programFile) && QFileInfo::exists(copy) ? copy : programFile;
}

QString VirtualStoreWritePath(const QString &programFile)
{
    if (!perUser(programFile))
        return programFile;
    const QString copy = VirtualStoreCopy(programFile);
    if (QFileInfo::exists(copy))
        return copy;
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
        return QString();
    // The copy starts from the program folder's settings; without them the
    // first write would quietly drop every other setting. Settings this user
    // cannot read were never theirs: the copy starts empty then. A pipe or a
    // device is never copied: it would hold the program or give without end.
    const QFileInfo programInfo(programFile);
    if (programInfo.exists() && !programInfo.isFile())
        return QString();
    if (programInfo.isReadable()) {
        if (!QFile::copy(programFile, copy))
            return QString();
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return copy;
}

} // namespace wendrake
