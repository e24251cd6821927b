#include "startup/Misc.h"

#include "platform/settings_file.h"

#include <cassert>

namespace startup {

std::string AddBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\')
        return path;
    return path + "\\";
}

std::string GetIniString(const std::string& section, const std::string& key,
                         const std::string& settingsFile) {
    constexpr std::uint32_t BufferSize = 128;
    std::string buffer(BufferSize, ' ');
    const std::uint32_t copied =
        platform::ReadSettingsString(section, key, "", buffer.data(), BufferSize, settingsFile);
    // The call leaves room for its NUL; a missing file, section or key copies nothing.
    assert(copied < BufferSize);
    buffer.resize(copied);
    return buffer;
}

} // namespace startup
