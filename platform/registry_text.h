#pragma once
// The registry file's text: keys and values in the REGEDIT4 format, read and
// written by pure functions. Names of keys and values match without regard to
// (ASCII) case and keep the spelling they were first given. The comment lines a
// user writes by hand stay with the key or value they stand above, so a file
// written back keeps them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct HiveValue {
    std::string name; // "" is the key's default value
    std::uint32_t type = 0;
    std::string data;
    std::vector<std::string> comments; // whole lines, each starting with ";"
};

class HiveKey {
public:
    explicit HiveKey(std::string path) : path_(std::move(path)) {}

    // "HKEY_LOCAL_MACHINE\Software\..." as first spelt.
    const std::string& path() const { return path_; }
    const std::vector<HiveValue>& values() const { return values_; }
    const HiveValue* Find(const std::string& name) const;

    // Sets the value's type and data, adding it when missing; its comments join
    // those it already has.
    void Put(HiveValue value);

    std::vector<std::string> comments; // the lines above the key's own line

private:
    std::string path_;
    std::vector<HiveValue> values_;
    std::unordered_map<std::string, std::size_t> byName_; // folded name -> place in values_
};

// The keys named in the file or created since, in the order they first appeared. A
// key above one of them exists through it, as a registry file's import would create
// it, and is not written as a key of its own: so no key costs more than its own line,
// however deep it lies.
class Hive {
public:
    // A key named in the file or created; null for a key that only exists through a
    // key below it.
    const HiveKey* Find(const std::string& path) const;
    // A root ("HKEY_LOCAL_MACHINE") always exists, named in the file or not, and so
    // does every key above a key that exists.
    bool Exists(const std::string& path) const;
    // The key at `path`, created when missing.
    HiveKey& Ensure(const std::string& path);
    // Removes the key at `top` and every key below it; the key above it stays.
    void RemoveTree(const std::string& top);
    const std::vector<HiveKey>& keys() const { return keys_; }

    std::vector<std::string> leadingComments;  // above the "REGEDIT4" line
    std::vector<std::string> trailingComments; // below the last value

private:
    std::vector<HiveKey> keys_;
    // Folded path -> place in keys_, in the order of the folded paths: the keys below
    // a key follow it.
    std::map<std::string, std::size_t> byPath_;
};

bool IsRootPath(const std::string& path);

// Windows keeps keys at most 512 levels below their root, and refuses deeper ones.
constexpr std::size_t DeepestKeyLevel = 512;
// Whether the key at `path` (as JoinKeyPath gives it) lies deeper than that.
bool IsTooDeep(const std::string& path);

// `subKey` below `parent`. Doubled, leading and trailing backslashes name no key of
// their own: "A\\B\" below "" is A\B.
std::string JoinKeyPath(const std::string& parent, const std::string& subKey);

// Reads a whole REGEDIT4 text into `hive`; false (with `hive` empty) when the text
// is not one, or names a key that is too deep. An empty text holds no keys. Time and
// memory grow with the text's length alone.
bool ParseRegistryText(const std::string& text, Hive& hive);

// The REGEDIT4 text of `hive`, which ParseRegistryText reads back as the same keys,
// values and comments.
std::string FormatRegistryText(const Hive& hive);

} // namespace platform
