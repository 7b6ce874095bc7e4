#pragma once

#include <QString>

namespace wendrake {

// Settings of an installed program, or of one where its user cannot write:
// writes go to a per-user copy of the file under the user's configuration
// folder, made from the program folder's file on the first write; reads take
// that copy once it exists, else the program folder's file. An installed
// program folder holds the marker file PerUserSettingsMarker, so that root
// too keeps its settings to itself. Anywhere else, a writable program folder
// keeps its settings file.

inline constexpr char PerUserSettingsMarker[] = "per-user-settings";

// The per-user copy of `programFile`.
QString VirtualStoreCopy(const QString &programFile);

// The file a read of `programFile` uses.
QString VirtualStoreReadPath(const QString &programFile);

// The file a write of `programFile` goes to; the per-user copy is prepared
// (folder made, program folder's file copied in) when the write must go there.
// Empty when the copy cannot be made: the write must then fail.
QString VirtualStoreWritePath(const QString &programFile);

} // namespace wendrake
