#pragma once
// The places the game folder is remembered in and found through, the order in which
// the start reads them and the rule by which a folder is remembered. The calls on
// the places are virtual, so that a test can watch which were read and what was
// written.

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

enum class FolderSource { None, SettingsFile, OwnRegistry, AppPaths };

// A folder as one of the places names it, not yet tested for the game.
struct RememberedFolder {
    FolderSource source = FolderSource::None;
    std::string folder; // "" when no place holds one
};

class FolderStores {
public:
    virtual ~FolderStores() = default;

    // The folder of the first place that holds one: the settings file, the program's
    // own registry value, the game's App Paths registration. The later places are
    // not read once one holds a folder, whether or not that folder is the game's.
    RememberedFolder ReadGameFolder(const std::string& settingsFile);
    // A folder the start found and took: one found through App Paths becomes the
    // program's own value, so that the next start finds it there. A failed write
    // changes nothing now.
    void RememberFoundFolder(const RememberedFolder& found);
    // A folder the user picked: the registry value is its place; the settings file
    // takes it when the registry refuses it, or when the file already names a folder:
    // that value is read first at every start and would keep naming the old folder.
    // False when the next start will not find it: neither place took it, or the
    // settings file keeps naming another folder.
    [[nodiscard]] bool RememberPickedFolder(const std::string& folder,
                                            const std::string& settingsFile);

    // The calls on the places; by default those of Misc, Registry and the platform.
    virtual std::string GetIniString(const std::string& section, const std::string& key,
                                     const std::string& settingsFile);
    virtual bool WriteIniString(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& settingsFile);
    virtual bool GetRegistryString(platform::RegistryKey root, const std::string& subKey,
                                   const std::string& valueName, std::string& value);
    virtual bool SaveRegistryString(platform::RegistryKey root, const std::string& subKey,
                                    const std::string& valueName, const std::string& data);
};

} // namespace startup
