#include "platform/registry.h"

#include <cstring>
#include <vector>
#include <windows.h>

namespace platform {
namespace {

// The program was a 32-bit one and the game's installer is 32-bit: their keys live
// in the 32-bit view, which a 64-bit build has to name.
#if defined(_WIN64)
constexpr REGSAM GameView = KEY_WOW64_32KEY;
#else
constexpr REGSAM GameView = 0;
#endif

// Predefined roots are 32-bit values that the system sign-extends into a handle.
HKEY ToHandle(RegistryKey key) {
    if (key >= HKeyClassesRoot && key <= 0x800000FFu) {
        const auto root = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
        return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(root));
    }
    return reinterpret_cast<HKEY>(key);
}

RegistryKey FromHandle(HKEY handle) {
    return reinterpret_cast<RegistryKey>(handle);
}

} // namespace

RegistryStatus OpenRegistryKey(RegistryKey parent, const std::string& subKey, std::uint32_t options,
                               std::uint32_t access, RegistryKey& key) {
    HKEY handle = nullptr;
    const LONG status =
        ::RegOpenKeyExA(ToHandle(parent), subKey.c_str(), options, access | GameView, &handle);
    key = status == ERROR_SUCCESS ? FromHandle(handle) : 0;
    return status;
}

RegistryStatus CreateRegistryKey(RegistryKey parent, const std::string& subKey, RegistryKey& key) {
    HKEY handle = nullptr;
#if defined(_WIN64)
    const LONG status =
        ::RegCreateKeyExA(ToHandle(parent), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          MAXIMUM_ALLOWED | GameView, nullptr, &handle, nullptr);
#else
    const LONG status = ::RegCreateKeyA(ToHandle(parent), subKey.c_str(), &handle);
#endif
    key = status == ERROR_SUCCESS ? FromHandle(handle) : 0;
    return status;
}

RegistryStatus SetRegistryValue(RegistryKey key, const std::string& valueName, std::uint32_t type,
                                const void* data, std::uint32_t size) {
    // The system reads one byte past a text's counted bytes and stores it too when it
    // is a NUL: it reads a copy, followed by a byte that is none.
    std::vector<BYTE> bytes(static_cast<std::size_t>(size) + 1, 0xFF);
    if (data != nullptr && size > 0)
        std::memcpy(bytes.data(), data, size);
    return ::RegSetValueExA(ToHandle(key), valueName.c_str(), 0, type,
                            data ? bytes.data() : nullptr, size);
}

RegistryStatus QueryRegistryValue(RegistryKey key, const std::string& valueName,
                                  std::uint32_t& type, void* data, std::uint32_t& size) {
    DWORD valueType = REG_NONE;
    DWORD valueSize = size;
    const LONG status = ::RegQueryValueExA(ToHandle(key), valueName.c_str(), nullptr, &valueType,
                                           static_cast<BYTE*>(data), &valueSize);
    type = valueType;
    size = valueSize;
    return status;
}

RegistryStatus CloseRegistryKey(RegistryKey key) {
    return ::RegCloseKey(ToHandle(key));
}

RegistryStatus DeleteRegistryTree(RegistryKey parent, const std::string& subKey) {
    HKEY handle = nullptr;
    LONG status =
        ::RegOpenKeyExA(ToHandle(parent), subKey.c_str(), 0, KEY_ALL_ACCESS | GameView, &handle);
    if (status != ERROR_SUCCESS)
        return status;
    status = ::RegDeleteTreeA(handle, nullptr);
    ::RegCloseKey(handle);
    if (status != ERROR_SUCCESS)
        return status;
    return ::RegDeleteKeyExA(ToHandle(parent), subKey.c_str(), GameView, 0);
}

} // namespace platform
