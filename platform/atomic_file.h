#pragma once

#include <QByteArray>
#include <QString>

namespace wendrake {

enum class NewFileAccess { Default, OwnerOnly };

// Replaces the file at `path` with `content` in one step: the content goes to
// a temporary file beside it, which is renamed over the old one only once it
// is written whole. A file that did not exist gets `access`; an existing one
// keeps its permissions. False when any of it fails; the old file is then
// untouched.
bool WriteFileAtomically(const QString &path, const QByteArray &content,
                         NewFileAccess access = NewFileAccess::Default);

} // namespace wendrake
