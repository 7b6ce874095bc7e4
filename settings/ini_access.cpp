/*
 * Maps a settings file name to the place it is read from or written to, through the virtual store
 * functions, and passes each single-value access on to the profile file functions. Every read goes
 * through IniReadString: IniReadBool goes through IniReadInteger, and IniReadInteger goes through
 * IniReadString, so a missing or unparsable value ends as 0 and false. Every write goes through
 * IniWriteString. It first decides from the section and key whether the value must be kept from
 * other users, and it throws Error when nothing could be written.
 */
#include "ini_access.h"

#include "error.h"
#include "number_text.h"
#include "profile_file.h"
#include "virtual_store.h"

namespace wendrake {

namespace {

// What must not be readable by others: the proxy's credentials, and a
// service's key, secret or password.
ProfileValueKind kindOf(const char *section, const char *key, const std::string &value)
{
    // An empty value is always Plain, even under a credential key, so clearing a password is
    // written as a plain value.
    if (value.empty())
        return ProfileValueKind::Plain;
    const QByteArray sectionName = QByteArray(section).toLower();
    const QByteArray keyName = QByteArray(key).toLower();
    const bool proxyCredential =
        sectionName == "connection" && (keyName == "username" || keyName == "password");
    // The section check is lower-cased and uses a prefix, and the key check uses substrings. Under
    // [Service], "LibreTranslateKey", "DeepLKey" and "PapagoClientSecret" are secret;
    // "PapagoClientId", "Name" and "Host" are not.
    const bool serviceSecret =
        sectionName.startsWith("service") &&
        (keyName.contains("key") || keyName.contains("secret") || keyName.contains("password"));
    return proxyCredential || serviceSecret ? ProfileValueKind::Secret : ProfileValueKind::Plain;
}

} // namespace

std::optional<QString> SettingsFileRefusal(const std::string &file)
{
    const std::optional<QString> refusal =
        ProfileFileRefusal(VirtualStoreReadPath(QString::fromStdString(file)));
    if (!refusal)
        return std::nullopt;
    // The reason from ProfileFileRefusal gets a note appended saying the defaults are used.
    return *refusal + QStringLiteral("; Wendrake runs with its default settings");
}

bool IniReadBool(const std::string &file, const char *section, const char *key)
{
    // Any nonzero integer reads as true. A value that ParseProfileInteger rejects reads as 0, and
    // so as false.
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
    // The kind chosen by kindOf decides whether the write must leave the file readable by its
    // owner only.
    if (!WriteProfileString(target, section, key, value, kindOf(section, key, value)))
        throw Error(QStringLiteral("Unable to write to %1").arg(target));
}

} // namespace wendrake
