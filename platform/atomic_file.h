#pragma once

#include <QByteArray>
#include <QString>

namespace wendrake {

enum class FileAccess {
    Default,          // a new file gets the usual permissions; an existing one keeps its own
    NewFileOwnerOnly, // a new file is readable by its owner only; an existing one keeps its own
    OwnerOnly,        // readable by its owner only, whatever it was before
};

// Replaces the file at `path` with `content` in one step: the content goes to
// a temporary file beside it, which is renamed over the old one only once it
// is written whole. The permissions follow `access`, and are set before the
// content is written, so it is never readable by more than they allow. False
// when any of it fails; the old file is then untouched.
bool WriteFileAtomically(const QString &path, const QByteArray &content,
                         FileAccess access = FileAccess::Default);

} // namespace wendrake
