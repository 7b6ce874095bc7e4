#pragma once

#include <string>

class QLabel;

namespace wendrake {

inline constexpr char ResourceLibraryFile[] = "OrbelinSys.DLL";

// Loads the resource library beside the executable, takes its GIF resource
// `name` (upper-cased) into `image` and starts it moving; the library is
// released again before returning. Throws Error "Resource <NAME> not found"
// when the library or the resource is missing, or the image reader's own
// message when the GIF cannot be read.
void StartBusyAnimation(QLabel *image, const std::string &name);

// Leaves `image` empty.
void StopBusyAnimation(QLabel *image);

} // namespace wendrake
