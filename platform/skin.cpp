#include "skin.h"

#include "executable_folder.h"
#include "regular_file.h"

#include <QApplication>

namespace wendrake {

int SkinH_AttachEx(const char *skinFile, const char *password)
{
    Q_UNUSED(password);
    // A style sheet is a few kilobytes; anything that is not a small regular
    // file (a pipe, a device) is no skin.
    constexpr qint64 skinSizeLimit = 1024 * 1024;
    const FileReadResult skin =
        ReadRegularFile(ExecutableFolder() + QString::fromUtf8(skinFile), skinSizeLimit);
    if (skin.status != FileReadStatus::Read)
        return 1;
    qApp->setStyleSheet(QString::fromUtf8(skin.bytes));
    return 0;
}

} // namespace wendrake
