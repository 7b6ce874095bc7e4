/*
 * Gives the program's folder with a trailing '/'. When the surroundings set programFolder, its
 * absolute form is used; otherwise Qt's application directory is used.
 */
#include "executable_folder.h"

#include "surroundings.h"

#include <QCoreApplication>
#include <QDir>

namespace wendrake {

namespace {
QString withTrailingSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString ExecutableFolder()
{
    const QString &forced = CurrentSurroundings().programFolder;
    if (!forced.isEmpty())
        return withTrailingSeparator(QDir(forced).absolutePath());
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

} // namespace wendrake
