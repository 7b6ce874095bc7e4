#pragma once

#include <cstdint>
#include <string>

namespace wendrake {

// One-value access to a settings file. Every call opens the file afresh, so a
// change made by another program is seen by the next read. A program folder
// the user cannot write sends the settings to a per-user copy (virtual_store.h). Reads never fail:
// a missing file, key or number gives the default. Writes throw Error
// "Unable to write to <file>" when the file cannot be written.

bool IniReadBool(const std::string &file, const char *section, const char *key);
std::int32_t IniReadInteger(const std::string &file, const char *section, const char *key);
std::string IniReadString(const std::string &file, const char *section, const char *key);

void IniWriteBool(const std::string &file, const char *section, const char *key, bool value);
void IniWriteInteger(const std::string &file, const char *section, const char *key, std::int32_t value);
void IniWriteString(const std::string &file, const char *section, const char *key, const std::string &value);

} // namespace wendrake
