// HKEY_LOCAL_MACHINE and the other roots kept in one file per user,
// $XDG_CONFIG_HOME/velkaro/registry.reg (else ~/.config/velkaro/registry.reg), in
// the REGEDIT4 text format (registry_text.h). Every call reads the file afresh and
// every change rewrites it through a temporary file, so a crash never leaves it
// half written. A file that cannot be read or parsed, or is longer than the most
// that is read of a file (WholeFileLimit), holds no keys, and nothing is written over
// it: what a user put there stays. A change that would make it longer fails.

#include "platform/file_lock.h"
#include "platform/file_services.h"
#include "platform/registry.h"
#include "platform/registry_text.h"
#include "platform/replace_file.h"
#include "platform/text.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::uint32_t KeyAllAccess = 0xF003F;

// ---- The file

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config";
    if (const passwd* user = ::getpwuid(::getuid()))
        return std::string(user->pw_dir) + "/.config";
    return "";
}

std::string RegistryFile() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/velkaro/registry.reg";
}

// False when the file exists but cannot be read or parsed; `hive` then holds no keys.
bool LoadHive(const std::string& path, Hive& hive) {
    hive = Hive();
    if (path.empty())
        return false;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return !error;
    std::string content;
    return SystemFileServices().ReadWholeFile(path, content).Ok() &&
           ParseRegistryText(content, hive);
}

// The registry as it is now, for a call that only reads it: a file that cannot be
// read holds no keys. A change replaces the file in one step, so a reader sees the
// file before or after it, never between.
Hive CurrentHive() {
    Hive hive;
    LoadHive(RegistryFile(), hive);
    return hive;
}

// What `change` answers after changing the hive it is given; with `Changed` the
// hive is written back.
constexpr RegistryStatus Changed = -1;

// A change of the registry (`change` may be called more than once): read, changed
// and written back whole through a new file, which then replaces the old one in one
// step; the file is the user's alone. Another writer waits from the read to the
// write, so neither loses the other's update. Nothing is written over a file that
// cannot be read or parsed.
RegistryStatus ChangeHive(const std::function<RegistryStatus(Hive&)>& change) {
    const std::string path = RegistryFile();
    if (path.empty())
        return RegistryBadDatabase;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        // No registry yet: a change that has nothing to write leaves no folder behind.
        Hive empty;
        const RegistryStatus status = change(empty);
        if (status != Changed)
            return status;
        std::filesystem::create_directories(folder, error);
    }
    const Expected<FileLock> lock = LockBeside(path);
    if (!lock)
        return RegistryIoFailed;
    Hive hive;
    if (!LoadHive(path, hive))
        return RegistryBadDatabase;
    const RegistryStatus status = change(hive);
    if (status != Changed)
        return status;
    constexpr std::uint32_t UserAlone = 0600;
    const std::string text = FormatRegistryText(hive);
    // A file longer than the most that is read would hold no keys at the next read.
    if (text.size() > WholeFileLimit)
        return RegistryIoFailed;
    return ReplaceFileContent(SystemFileServices(), path, text, NewFileAccess::Exactly(UserAlone))
               ? RegistrySuccess
               : RegistryIoFailed;
}

// ---- Handles

struct OpenKey {
    std::string path;
    std::uint32_t access;
};

std::mutex registryLock; // guards the handles
std::map<RegistryKey, OpenKey> openKeys;
RegistryKey nextHandle = 0x100;

const char* RootName(RegistryKey key) {
    switch (key) {
    case HKeyClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case HKeyCurrentUser:
        return "HKEY_CURRENT_USER";
    case HKeyLocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case HKeyUsers:
        return "HKEY_USERS";
    default:
        return nullptr;
    }
}

RegistryKey NewHandle(const std::string& path, std::uint32_t access) {
    RegistryKey handle = nextHandle;
    nextHandle += 4;
    openKeys[handle] = OpenKey{path, access};
    return handle;
}

// The full path of the root or open key `key` when it grants `right` (roots grant
// every right; no right is needed to name a key below another).
RegistryStatus UseKey(RegistryKey key, std::uint32_t right, std::string& path) {
    if (const char* root = RootName(key)) {
        path = root;
        return RegistrySuccess;
    }
    auto open = openKeys.find(key);
    if (open == openKeys.end())
        return RegistryInvalidHandle;
    if (right != 0 && (open->second.access & right) == 0)
        return RegistryAccessDenied;
    path = open->second.path;
    return RegistrySuccess;
}

// The full path of `subKey` below `parent`. A path that would break the file's lines,
// or lie deeper than Windows keeps keys, names no key.
RegistryStatus SubKeyPath(RegistryKey parent, const std::string& subKey, std::string& path) {
    std::string parentPath;
    if (RegistryStatus usable = UseKey(parent, 0, parentPath); usable != RegistrySuccess)
        return usable;
    path = JoinKeyPath(parentPath, subKey);
    return HoldsLineBreak(path) || IsTooDeep(path) ? RegistryInvalidParameter : RegistrySuccess;
}

} // namespace

RegistryStatus OpenRegistryKey(RegistryKey parent, const std::string& subKey, std::uint32_t,
                               std::uint32_t access, RegistryKey& key) {
    std::lock_guard<std::mutex> guard(registryLock);
    key = 0;
    std::string path;
    if (RegistryStatus named = SubKeyPath(parent, subKey, path); named != RegistrySuccess)
        return named;
    if (!CurrentHive().Exists(path))
        return RegistryFileNotFound;
    key = NewHandle(path, access);
    return RegistrySuccess;
}

RegistryStatus CreateRegistryKey(RegistryKey parent, const std::string& subKey, RegistryKey& key) {
    std::lock_guard<std::mutex> guard(registryLock);
    key = 0;
    std::string path;
    if (RegistryStatus named = SubKeyPath(parent, subKey, path); named != RegistrySuccess)
        return named;
    const RegistryStatus status = ChangeHive([&](Hive& hive) {
        if (hive.Exists(path))
            return RegistrySuccess;
        hive.Ensure(path);
        return Changed;
    });
    if (status == RegistrySuccess)
        key = NewHandle(path, KeyAllAccess);
    return status;
}

RegistryStatus SetRegistryValue(RegistryKey key, const std::string& valueName, std::uint32_t type,
                                const void* data, std::uint32_t size) {
    std::lock_guard<std::mutex> guard(registryLock);
    std::string path;
    if (RegistryStatus usable = UseKey(key, KeySetValue, path); usable != RegistrySuccess)
        return usable;
    if ((data == nullptr && size > 0) || HoldsLineBreak(valueName))
        return RegistryInvalidParameter;
    // Exactly the counted bytes: nothing past them is ours to read.
    std::string bytes(static_cast<const char*>(data), size);
    return ChangeHive([&](Hive& hive) {
        if (!hive.Exists(path))
            return RegistryKeyDeleted;
        hive.Ensure(path).Put(HiveValue{valueName, type, bytes, {}});
        return Changed;
    });
}

RegistryStatus QueryRegistryValue(RegistryKey key, const std::string& valueName,
                                  std::uint32_t& type, void* data, std::uint32_t& size) {
    std::lock_guard<std::mutex> guard(registryLock);
    std::string path;
    if (RegistryStatus usable = UseKey(key, KeyQueryValue, path); usable != RegistrySuccess)
        return usable;
    const Hive hive = CurrentHive();
    if (!hive.Exists(path))
        return RegistryKeyDeleted;
    const HiveKey* found = hive.Find(path);
    const HiveValue* value = found == nullptr ? nullptr : found->Find(valueName);
    if (value == nullptr)
        return RegistryFileNotFound;
    type = value->type;
    const auto needed = static_cast<std::uint32_t>(value->data.size());
    const std::uint32_t room = size;
    size = needed;
    if (data == nullptr)
        return RegistrySuccess;
    if (room < needed)
        return RegistryMoreData;
    std::memcpy(data, value->data.data(), needed);
    return RegistrySuccess;
}

RegistryStatus CloseRegistryKey(RegistryKey key) {
    std::lock_guard<std::mutex> guard(registryLock);
    if (RootName(key) != nullptr)
        return RegistrySuccess;
    return openKeys.erase(key) == 1 ? RegistrySuccess : RegistryInvalidHandle;
}

RegistryStatus DeleteRegistryTree(RegistryKey parent, const std::string& subKey) {
    std::lock_guard<std::mutex> guard(registryLock);
    std::string path;
    if (RegistryStatus named = SubKeyPath(parent, subKey, path); named != RegistrySuccess)
        return named;
    return ChangeHive([&](Hive& hive) {
        if (IsRootPath(path) || !hive.Exists(path))
            return RegistryFileNotFound;
        hive.RemoveTree(path);
        return Changed;
    });
}

} // namespace platform
