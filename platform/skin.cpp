#include "skin.h"

#include "executable_folder.h"

#include <QApplication>
#include <QFile>

namespace wendrake {

int SkinH_AttachEx(const char *skinFile, const char *password)
{
    Q_UNUSED(password);
    QFile file(ExecutableFolder() + QString::fromUtf8(skinFile));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    return 0;
}

} // namespace wendrake
