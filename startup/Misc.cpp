#include "startup/Misc.h"

#include "platform/settings_file.h"

namespace startup {

std::string AddBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\')
        return path;
    return path + "\\";
}

std::string GetIniString(const std::string& section, const std::string& key,
                         const std::string& settingsFile) {
    constexpr std::uint32_t BufferSize = 128;
    try {
        std::string buffer(BufferSize, ' ');
        const std::uint32_t copied =
            platform::ReadSettingsString(section, key, "", buffer.data(), BufferSize, settingsFile);
        if (copied == 0 || copied >= BufferSize)
            return "";
        return buffer.substr(0, copied);
    } catch (...) {
        return "";
    }
}

} // namespace startup
