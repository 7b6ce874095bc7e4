/*
 * Holds the run's one settings record and its file path. ReadSettings builds a fresh TParams by
 * reading each key separately, so each key opens the file again and sees its state at that moment.
 * ServiceSettingIndex maps a [Service] Name to its place among ServiceSettingNames.
 */
#include "params.h"

#include "executable_folder.h"
#include "ini_access.h"

namespace wendrake {

TParams Params;
std::string SettingsFileName;

std::string DefaultSettingsFileName()
{
    // The base name is appended directly to ExecutableFolder's result; no separator is added here.
    return QString(ExecutableFolder() + QLatin1String(SettingsFileBaseName)).toStdString();
}

TParams ReadSettings(const std::string &file)
{
    TParams params;
    params.Translator = 0;
    // Any integer is kept as it is; only 0 and nonzero are told apart by its users.
    params.Direction = IniReadInteger(file, "General", "Direction");
    params.AutoPaste = IniReadBool(file, "General", "AutoPaste");
    params.AutoCopy = IniReadBool(file, "General", "AutoCopy");
    params.DisplayLanguage = IniReadString(file, "General", "DisplayLanguage");
    // IniReadBool reads both empty and "0" as false. The extra string read below is what tells a
    // missing value from an explicit "0".
    params.NoProxy = IniReadBool(file, "Connection", "NoProxy");
    // A missing or empty NoProxy means a direct connection; "0" means use the proxy.
    if (IniReadString(file, "Connection", "NoProxy").empty())
        params.NoProxy = true;
    params.Address = IniReadString(file, "Connection", "Address");
    // The port is kept as text; an invalid number is only found when the proxy is applied.
    params.Port = IniReadString(file, "Connection", "Port");
    params.UserName = IniReadString(file, "Connection", "UserName");
    params.Password = IniReadString(file, "Connection", "Password");
    params.Service = IniReadString(file, "Service", "Name");
    params.BuiltInHost = IniReadString(file, "Service", "Host");
    params.Secure = IniReadBool(file, "Service", "Secure");
    params.LibreTranslateAddress = IniReadString(file, "Service", "LibreTranslateAddress");
    params.LibreTranslateKey = IniReadString(file, "Service", "LibreTranslateKey");
    params.DeepLKey = IniReadString(file, "Service", "DeepLKey");
    params.PapagoClientId = IniReadString(file, "Service", "PapagoClientId");
    params.PapagoClientSecret = IniReadString(file, "Service", "PapagoClientSecret");
    params.CaFile = IniReadString(file, "Service", "CaFile");
    return params;
}

int ServiceSettingIndex(const std::string &name)
{
    const QString given = QString::fromStdString(name).trimmed();
    // The search starts at 1 because entry 0, the built-in service, has an empty name. A blank or
    // unknown name reaches it only through the fallback. Example: " deepl " trims to "deepl" and
    // matches "DeepL" case-insensitively at index 2.
    for (int index = 1; index < int(std::size(ServiceSettingNames)); ++index) {
        if (given.compare(QLatin1String(ServiceSettingNames[index]), Qt::CaseInsensitive) == 0)
            return index;
    }
    return 0;
}

} // namespace wendrake
