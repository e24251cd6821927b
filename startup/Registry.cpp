#include "startup/Registry.h"

#include <cassert>
#include <limits>
#include <vector>

namespace startup {

bool SaveRegistryString(platform::RegistryKey root, const std::string& subKey,
                        const std::string& valueName, const std::string& data) {
    // A size the registry cannot take is refused like any other failed write.
    if (data.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    platform::RegistryKey key = 0;
    if (platform::OpenRegistryKey(root, subKey, 0, KeyAccess, key) != platform::RegistrySuccess) {
        platform::RegistryKey created = 0;
        if (platform::CreateRegistryKey(root, subKey, created) == platform::RegistrySuccess)
            platform::CloseRegistryKey(created);
        if (platform::OpenRegistryKey(root, subKey, 0, KeyAccess, key) != platform::RegistrySuccess)
            return false;
    }
    const platform::RegistryStatus written = platform::SetRegistryValue(
        key, valueName, platform::RegSz, data.data(), static_cast<std::uint32_t>(data.size()));
    platform::CloseRegistryKey(key);
    return written == platform::RegistrySuccess;
}

bool GetRegistryString(platform::RegistryKey root, const std::string& subKey,
                       const std::string& valueName, std::string& value) {
    constexpr std::uint32_t BufferSize = 1024;
    value.clear();
    platform::RegistryKey key = 0;
    if (platform::OpenRegistryKey(root, subKey, 0, KeyAccess, key) != platform::RegistrySuccess)
        return false;
    std::vector<char> buffer(BufferSize, '\0');
    std::uint32_t size = BufferSize;
    std::uint32_t type = platform::RegNone;
    const platform::RegistryStatus read =
        platform::QueryRegistryValue(key, valueName, type, buffer.data(), size);
    platform::CloseRegistryKey(key);
    if (read != platform::RegistrySuccess || size == 0)
        return false;
    // A value that does not fit is reported as RegistryMoreData, never as read.
    assert(size <= BufferSize);
    if (buffer[size - 1] == '\0')
        --size;
    if (type != platform::RegSz && type != platform::RegExpandSz)
        return false;
    // A text of nothing but its NUL is as empty as a value of no bytes.
    value.assign(buffer.data(), size);
    return !value.empty();
}

} // namespace startup
