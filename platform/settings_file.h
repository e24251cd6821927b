#pragma once
// The settings-file calls, shaped like the system's own (an .ini file: "[section]"
// lines and "key=value" lines). Texts are passed in the system's narrow (ANSI) code
// page and sizes are counted in bytes. On Windows these are the real calls; the
// POSIX backend reads and writes the same format by the same rules.

#include <cstdint>
#include <string>

namespace platform {

// Copies the value of `key` in `section` of `file` (or `defaultValue` when the
// file, the section or the key is missing) into `buffer`, cut to fit `size` bytes
// with its terminating NUL, and returns the number of bytes copied without the NUL.
// Section and key are matched without regard to case; one pair of quotes around
// the value is removed.
std::uint32_t ReadSettingsString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue, char* buffer, std::uint32_t size,
                                 const std::string& file);

// Sets `key` in `section` of `file` to `value`, creating the file, the section or
// the key when missing. False when the file cannot be written. The POSIX backend
// also refuses a section, key or value that holds a CR or LF, which would add
// lines of its own to the file.
bool WriteSettingsString(const std::string& section, const std::string& key,
                         const std::string& value, const std::string& file);

} // namespace platform
