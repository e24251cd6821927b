#pragma once
// Path and settings-file helpers.

#include <string>

namespace startup {

// The folder path ending in exactly one backslash: one is added only when the last
// character is not already a backslash ("/" does not count).
std::string AddBackslash(const std::string& path);

// The value of `key` in `section` of the settings file `settingsFile`, at most 127
// bytes; "" when the file, the section or the key is missing, or the value is empty.
std::string GetIniString(const std::string& section, const std::string& key,
                         const std::string& settingsFile);

} // namespace startup
