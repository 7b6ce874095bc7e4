#pragma once

#include "profile_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

// Things a settings or language file's path may hold that must never be read
// as one: opening a pipe waits for a writer, a device gives without end.
namespace not_a_file {

inline const char *const Kinds[] = {"pipe", "link to /dev/zero", "link to /dev/null", "file over the limit",
                                    "link to nowhere"};

// Puts the thing named `kind` (one of Kinds) at `path`.
inline bool make(const QString &path, const QByteArray &kind)
{
    if (kind == "pipe")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == "link to /dev/zero")
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == "link to /dev/null")
        return QFile::link(QStringLiteral("/dev/null"), path);
    if (kind == "link to nowhere")
        return QFile::link(path + QStringLiteral(".missing"), path);
    QFile file(path);
    // A valid profile file, but too large for one.
    return kind == "file over the limit" && file.open(QIODevice::WriteOnly) &&
           file.write("[General]\nDirection=1\n[TfrmMain]\nbtnHelp_Caption=Found\n;") &&
           file.resize(wendrake::ProfileFileSizeLimit + 1);
}

// What is at `path`, without following a link: to show it was left alone.
inline QString describe(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("pipe");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    return QStringLiteral("%1 bytes, mode %2").arg(status.st_size).arg(status.st_mode & 0777, 0, 8);
}

} // namespace not_a_file
