#pragma once
// The places the game folder is remembered in and found through, and the calls
// that read and write them. The search goes through FolderStores so that a test
// can watch which places were read and what was written.

#include "platform/registry.h"

#include <string>

namespace startup {

// The settings file beside the program.
constexpr char SettingsSection[] = "INFO";
constexpr char SettingsKey[] = "CarmageddonPath";

// The program's own registry value, under HKEY_LOCAL_MACHINE.
constexpr char OwnRegistryKey[] = "Software\\Brindlecrest\\Velkaro";
constexpr char OwnRegistryValue[] = "CarmageddonPath";

// The game's App Paths registration, under HKEY_LOCAL_MACHINE; read only.
constexpr char AppPathsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Carma2.Exe";
constexpr char AppPathsValue[] = "Path";

// Forwards to the helpers of Misc and Registry.
class FolderStores {
public:
    virtual ~FolderStores() = default;
    virtual std::string GetIniString(const std::string& section, const std::string& key,
                                     const std::string& settingsFile);
    virtual bool GetRegistryString(platform::RegistryKey root, const std::string& subKey,
                                   const std::string& valueName, std::string& value);
    virtual bool SaveRegistryString(platform::RegistryKey root, const std::string& subKey,
                                    const std::string& valueName, const std::string& data);
};

} // namespace startup
