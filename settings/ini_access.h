#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace wendrake {

// One-value access to a settings file. Every call opens the file afresh, so a
// change made by another program is seen by the next read. A program folder
// the user cannot write sends the settings to a per-user copy
// (virtual_store.h). Reads never fail: a missing file, key or number gives the
// default, and so does a file that is refused (SettingsFileRefusal). Writes
// throw Error "Unable to write to <file>" when the file cannot be written.
// Writing a proxy user name or password, or a service's key or secret, makes
// the file readable by its owner only.

// Why the settings are read as defaults although a file is there (a pipe, a
// device, a file too large), for the user; nothing when it reads or is missing.
std::optional<QString> SettingsFileRefusal(const std::string &file);

bool IniReadBool(const std::string &file, const char *section, const char *key);
std::int32_t IniReadInteger(const std::string &file, const char *section, const char *key);
std::string IniReadString(const std::string &file, const char *section, const char *key);

void IniWriteBool(const std::string &file, const char *section, const char *key, bool value);
void IniWriteInteger(const std::string &file, const char *section, const char *key, std::int32_t value);
void IniWriteString(const std::string &file, const char *section, const char *key, const std::string &value);

} // namespace wendrake
