#include "atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace wendrake {

bool WriteFileAtomically(const QString &path, const QByteArray &content, FileAccess access)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, file size limit) is seen
    // here: a buffered flush would drop the rest silently and commit a torn file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const bool ownerOnly =
        access == FileAccess::OwnerOnly || (!existed && access == FileAccess::NewFileOwnerOnly);
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace wendrake
