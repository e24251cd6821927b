/*
 * Windows backend of the settings-file calls: each passes its texts, buffer and size straight to
 * the system's ANSI private-profile calls, which do the lookup, quote handling and writing
 * themselves.
 */
#include "platform/settings_file.h"

#include <windows.h>

namespace platform {

std::uint32_t ReadSettingsString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue, char* buffer, std::uint32_t size,
                                 const std::string& file) {
    return ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                                      size, file.c_str());
}

bool WriteSettingsString(const std::string& section, const std::string& key,
                         const std::string& value, const std::string& file) {
    // The system call returns nonzero on success, which becomes true.
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                        file.c_str()) != 0;
}

} // namespace platform
