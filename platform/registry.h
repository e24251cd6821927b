#pragma once
// The registry calls the program needs, shaped like the system's own: every call
// answers with a status code (0 for success), keys are handles, data are bytes.
// Texts are passed in the system's narrow (ANSI) code page and sizes are counted
// in bytes. On Windows these are the real calls, in the registry view of a 32-bit
// program; elsewhere HKEY_LOCAL_MACHINE is kept in a text file of the user's.

#include <cstdint>
#include <string>

namespace platform {

using RegistryKey = std::uintptr_t;
using RegistryStatus = std::int32_t;

// Predefined root keys.
constexpr RegistryKey HKeyClassesRoot = 0x80000000u;
constexpr RegistryKey HKeyCurrentUser = 0x80000001u;
constexpr RegistryKey HKeyLocalMachine = 0x80000002u;
constexpr RegistryKey HKeyUsers = 0x80000003u;

// Status codes.
constexpr RegistryStatus RegistrySuccess = 0;
constexpr RegistryStatus RegistryFileNotFound = 2;
constexpr RegistryStatus RegistryAccessDenied = 5;
constexpr RegistryStatus RegistryInvalidHandle = 6;
constexpr RegistryStatus RegistryInvalidParameter = 87;
constexpr RegistryStatus RegistryMoreData = 234;
constexpr RegistryStatus RegistryBadDatabase = 1009;
constexpr RegistryStatus RegistryIoFailed = 1016;
constexpr RegistryStatus RegistryKeyDeleted = 1018;

// Access rights of a key handle.
constexpr std::uint32_t KeyQueryValue = 0x0001;
constexpr std::uint32_t KeySetValue = 0x0002;
constexpr std::uint32_t KeyCreateSubKey = 0x0004;
constexpr std::uint32_t KeyEnumerateSubKeys = 0x0008;
constexpr std::uint32_t KeyNotify = 0x0010;
constexpr std::uint32_t KeyCreateLink = 0x0020;

// Value types.
constexpr std::uint32_t RegNone = 0;
constexpr std::uint32_t RegSz = 1;
constexpr std::uint32_t RegExpandSz = 2;
constexpr std::uint32_t RegBinary = 3;
constexpr std::uint32_t RegDword = 4;
constexpr std::uint32_t RegMultiSz = 7;

// Opens `subKey` under `parent` (a root or an open key) with the rights in
// `access`; `key` receives the handle on success.
RegistryStatus OpenRegistryKey(RegistryKey parent, const std::string& subKey, std::uint32_t options,
                               std::uint32_t access, RegistryKey& key);

// Opens `subKey`, creating it and any missing key above it.
RegistryStatus CreateRegistryKey(RegistryKey parent, const std::string& subKey, RegistryKey& key);

// Stores exactly the `size` bytes of `data` as the value `valueName` of type
// `type`, and reads nothing past them. (The system's own call would add the NUL
// that follows a text in memory; the program stores its texts without one.)
RegistryStatus SetRegistryValue(RegistryKey key, const std::string& valueName, std::uint32_t type,
                                const void* data, std::uint32_t size);

// Reads the value `valueName`: `type` receives its type and `size` (holding the
// buffer's size on entry) the size of its data. With a null `data` only the type
// and size are reported; a buffer that is too small gives RegistryMoreData.
RegistryStatus QueryRegistryValue(RegistryKey key, const std::string& valueName,
                                  std::uint32_t& type, void* data, std::uint32_t& size);

RegistryStatus CloseRegistryKey(RegistryKey key);

// Removes `subKey` with everything below it. The program never removes keys;
// tests use it to leave the registry as they found it.
RegistryStatus DeleteRegistryTree(RegistryKey parent, const std::string& subKey);

} // namespace platform
