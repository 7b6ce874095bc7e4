#include "atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace wendrake {

bool WriteFileAtomically(const QString &path, const QByteArray &content, NewFileAccess access)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, file size limit) is seen
    // here: a buffered flush would drop the rest silently and commit a torn file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!existed && access == NewFileAccess::OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace wendrake
