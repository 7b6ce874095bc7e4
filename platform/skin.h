#pragma once

namespace wendrake {

// Applies the Qt style sheet `skinFile` from the executable's folder to the
// whole application. `password` is accepted and unused. 0 when the skin was
// applied, 1 when the file could not be read.
int SkinH_AttachEx(const char *skinFile, const char *password);

} // namespace wendrake
