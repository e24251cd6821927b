#include "startup/folder_stores.h"

#include "startup/Misc.h"
#include "startup/Registry.h"

namespace startup {

std::string FolderStores::GetIniString(const std::string& section, const std::string& key,
                                       const std::string& settingsFile) {
    return startup::GetIniString(section, key, settingsFile);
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
