#include "executable_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace wendrake {

namespace {
QString &folderOverride()
{
    static QString folder;
    return folder;
}

QString withTrailingSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString ExecutableFolder()
{
    const QString &forced = folderOverride();
    if (!forced.isEmpty())
        return withTrailingSeparator(forced);
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

void SetExecutableFolderForTesting(const QString &folder)
{
    folderOverride() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

} // namespace wendrake
