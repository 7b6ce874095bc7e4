#pragma once

#include <cstdint>
#include <string>

namespace wendrake {

// The settings record. Texts are 8-bit (UTF-8) as in the settings file.
struct TParams
{
    std::int32_t Translator = 0; // service index, always 0
    std::int32_t Direction = 0;  // 0 English into Korean, anything else Korean into English
    bool AutoPaste = false;
    bool AutoCopy = false;
    std::string DisplayLanguage;
    bool NoProxy = false;
    std::string Address;
    std::string Port; // as typed; converted when the proxy is applied
    std::string UserName;
    std::string Password;
    // [Service]: where translations go. A file without the section means the
    // built-in service at the configured host, over plain HTTP.
    std::string Service; // one of ServiceSettingNames
    std::string BuiltInHost;
    bool Secure = false;
    std::string LibreTranslateAddress;
    std::string LibreTranslateKey;
    std::string DeepLKey;
    std::string PapagoClientId;
    std::string PapagoClientSecret;
    std::string CaFile; // an extra certificate authority
};

// The [Service] Name of each service, in the order the Options dialog lists
// them: the built-in service first.
inline constexpr const char *ServiceSettingNames[] = {"", "LibreTranslate", "DeepL", "Papago"};

// The place of `name` among ServiceSettingNames, blanks around it and case
// aside; an unknown name is the built-in service's, 0.
int ServiceSettingIndex(const std::string &name);

// The one settings record of the run; filled from the file when the main
// window is shown and after the Options dialog closes.
extern TParams Params;

// Full path of the settings file: the executable's folder + "Wendrake.ini".
extern std::string SettingsFileName;

inline constexpr char SettingsFileBaseName[] = "Wendrake.ini";

// SettingsFileBaseName in the executable's folder.
std::string DefaultSettingsFileName();

// The settings as the file holds them now, defaults for whatever is missing.
TParams ReadSettings(const std::string &file);

} // namespace wendrake
