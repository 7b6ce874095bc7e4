/*
 * Reads a named file whole under a size cap and turns each failure into text for the user.
 * ReadRegularFile opens the path with POSIX open, hands the descriptor to a QFile that then owns
 * and closes it, and checks type and size with fstat on that same descriptor before reading.
 * FileRefusal and OpenFileAdvice map a FileReadStatus to a reason and a suggestion, and both fall
 * back to the cannot-open wording for Read and CannotOpen.
 */
#include "regular_file.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrake {

FileReadResult ReadRegularFile(const QString &path, qint64 limit)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {FileReadStatus::CannotOpen, {}};
    QFile file;
    // Only this failure closes the descriptor by hand; after a successful open, the QFile closes
    // it on every later return.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {FileReadStatus::CannotOpen, {}};
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return {FileReadStatus::NotRegular, {}};
    if (status.st_size > limit)
        return {FileReadStatus::TooLarge, {}};
    // Reading limit + 1 bytes tells a file over the limit apart without reading it all: with a
    // limit of 10, getting 11 bytes back means TooLarge.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return {FileReadStatus::ReadFailed, {}};
    if (bytes.size() > limit)
        return {FileReadStatus::TooLarge, {}};
    return {FileReadStatus::Read, std::move(bytes)};
}

QString FileRefusal(const QString &path, FileReadStatus status, qint64 limit)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (status) {
    case FileReadStatus::NotRegular:
        return QStringLiteral("%1 is a folder, a device or a pipe, not a text file").arg(name);
    case FileReadStatus::TooLarge:
        // Shown in whole megabytes, rounded down.
        return QStringLiteral("%1 is larger than %2 MB").arg(name).arg(limit / (1024 * 1024));
    case FileReadStatus::ReadFailed:
        return QStringLiteral("Unable to read %1: the system failed while reading it").arg(name);
    case FileReadStatus::Binary:
        return QStringLiteral("%1 holds binary data (NUL bytes), not text").arg(name);
    case FileReadStatus::Read:
    case FileReadStatus::CannotOpen:
        break;
    }
    return QStringLiteral("Unable to open %1: it does not exist, or you may not read it").arg(name);
}

QString OpenFileAdvice(FileReadStatus status)
{
    switch (status) {
    case FileReadStatus::NotRegular:
        return QStringLiteral("Choose a text file");
    case FileReadStatus::TooLarge:
        return QStringLiteral("Open a shorter text, or split it");
    case FileReadStatus::ReadFailed:
        return QStringLiteral("Copy it to a local folder and open the copy");
    case FileReadStatus::Binary:
        return QStringLiteral("Open a plain text file, or save the document as plain text first");
    case FileReadStatus::Read:
    case FileReadStatus::CannotOpen:
        break;
    }
    return QStringLiteral("Check the name and the file's permissions");
}

} // namespace wendrake
