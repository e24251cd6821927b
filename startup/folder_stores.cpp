/*
 * Reads the game folder from the settings file, then the program's registry value, then the App
 * Paths value, stopping at the first that holds one, and writes a found or picked folder back.
 * Every read and write goes through the virtual members, so an override sees all of them; the
 * defaults only forward to the free helpers.
 */
#include "startup/folder_stores.h"

#include "platform/settings_file.h"
#include "startup/Misc.h"
#include "startup/Registry.h"

namespace startup {

RememberedFolder FolderStores::ReadGameFolder(const std::string& settingsFile) {
    RememberedFolder found;
    found.folder = GetIniString(SettingsSection, SettingsKey, settingsFile);
    // An empty result leaves source None; GetRegistryString clears the folder when it fails, so a
    // None result always has an empty folder.
    if (!found.folder.empty())
        found.source = FolderSource::SettingsFile;
    else if (GetRegistryString(platform::HKeyLocalMachine, OwnRegistryKey, OwnRegistryValue,
                               found.folder))
        found.source = FolderSource::OwnRegistry;
    else if (GetRegistryString(platform::HKeyLocalMachine, AppPathsKey, AppPathsValue,
                               found.folder))
        found.source = FolderSource::AppPaths;
    return found;
}

void FolderStores::RememberFoundFolder(const RememberedFolder& found) {
    // A folder found in the settings file or the own value is already where the next start looks;
    // the save's result is dropped.
    if (found.source == FolderSource::AppPaths)
        SaveRegistryString(platform::HKeyLocalMachine, OwnRegistryKey, OwnRegistryValue,
                           found.folder);
}

bool FolderStores::RememberPickedFolder(const std::string& folder,
                                        const std::string& settingsFile) {
    const bool inRegistry =
        SaveRegistryString(platform::HKeyLocalMachine, OwnRegistryKey, OwnRegistryValue, folder);
    const bool settingsFileNamesOne =
        !GetIniString(SettingsSection, SettingsKey, settingsFile).empty();
    // Example: the registry takes the folder and the file names none, so the result is true
    // without touching the file; otherwise the file write's result decides.
    if (!inRegistry || settingsFileNamesOne)
        return WriteIniString(SettingsSection, SettingsKey, folder, settingsFile);
    return true;
}

std::string FolderStores::GetIniString(const std::string& section, const std::string& key,
                                       const std::string& settingsFile) {
    // Qualified, since the unqualified name inside the class would find this member and call
    // itself.
    return startup::GetIniString(section, key, settingsFile);
}

bool FolderStores::WriteIniString(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& settingsFile) {
    return platform::WriteSettingsString(section, key, value, settingsFile);
}

bool FolderStores::GetRegistryString(platform::RegistryKey root, const std::string& subKey,
                                     const std::string& valueName, std::string& value) {
    return startup::GetRegistryString(root, subKey, valueName, value);
}

bool FolderStores::SaveRegistryString(platform::RegistryKey root, const std::string& subKey,
                                      const std::string& valueName, const std::string& data) {
    return startup::SaveRegistryString(root, subKey, valueName, data);
}

} // namespace startup
