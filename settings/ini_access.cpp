#include "ini_access.h"

#include "error.h"
#include "number_text.h"
#include "profile_file.h"
#include "virtual_store.h"

namespace wendrake {

bool IniReadBool(const std::string &file, const char *section, const char *key)
{
    return IniReadInteger(file, section, key) != 0;
}

std::int32_t IniReadInteger(const std::string &file, const char *section, const char *key)
{
    return ParseProfileInteger(IniReadString(file, section, key)).value_or(0);
}

std::string IniReadString(const std::string &file, const char *section, const char *key)
{
    return ReadProfileString(VirtualStoreReadPath(QString::fromStdString(file)), section, key)
        .value_or(std::string());
}

void IniWriteBool(const std::string &file, const char *section, const char *key, bool value)
{
    IniWriteString(file, section, key, value ? "1" : "0");
}

void IniWriteInteger(const std::string &file, const char *section, const char *key, std::int32_t value)
{
    IniWriteString(file, section, key, std::to_string(value));
}

void IniWriteString(const std::string &file, const char *section, const char *key, const std::string &value)
{
    const QString programFile = QString::fromStdString(file);
    const QString target = VirtualStoreWritePath(programFile);
    // The message names the file the user would have to look at.
    if (target.isEmpty())
        throw Error(QStringLiteral("Unable to write to %1").arg(VirtualStoreCopy(programFile)));
    if (!WriteProfileString(target, section, key, value))
        throw Error(QStringLiteral("Unable to write to %1").arg(target));
}

} // namespace wendrake
