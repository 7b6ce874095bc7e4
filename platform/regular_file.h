#pragma once

#include <QByteArray>
#include <QString>

namespace wendrake {

// What reading a file the user or the program named came to.
enum class FileReadStatus {
    Read,
    CannotOpen, // missing, no permission
    NotRegular, // a folder, device, pipe or socket
    TooLarge,   // over the limit the caller gave
    ReadFailed, // an error while reading
    Binary,     // read, but it holds NUL bytes: not text
};

struct FileReadResult
{
    FileReadStatus status = FileReadStatus::CannotOpen;
    QByteArray bytes; // the whole content when Read
};

// Reads a regular file whole, never more than `limit` bytes. A device could
// give without end and a pipe hold the program, so the file is opened without
// blocking and its type checked on the open descriptor (nothing put in its
// place meanwhile can slip through), and never more than the limit is read,
// as some files (under /proc) give more than their size says.
FileReadResult ReadRegularFile(const QString &path, qint64 limit);

// Why `path` was not read, for the user: `status` is not Read.
QString FileRefusal(const QString &path, FileReadStatus status, qint64 limit);

// What the user can do about a file Open refused with `status`.
QString OpenFileAdvice(FileReadStatus status);

} // namespace wendrake
