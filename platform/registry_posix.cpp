// HKEY_LOCAL_MACHINE and the other roots kept in one file per user,
// $XDG_CONFIG_HOME/velkaro/registry.reg (else ~/.config/velkaro/registry.reg), in
// the REGEDIT4 text format. Every call reads the file afresh and every change
// rewrites it through a temporary file, so a crash never leaves it half written.
// A file that cannot be read or parsed holds no keys, and nothing is written over
// it: what a user put there stays.

#include "platform/file_services.h"
#include "platform/posix_path.h"
#include "platform/registry.h"
#include "platform/replace_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr std::uint32_t KeyAllAccess = 0xF003F;

struct Value {
    std::string name; // "" is the key's default value
    std::uint32_t type = RegNone;
    std::string data;
};

struct Key {
    std::string path; // "HKEY_LOCAL_MACHINE\Software\..." as first spelt
    std::vector<Value> values;
};

bool IsRootPath(const std::string& path) {
    return path.find('\\') == std::string::npos;
}

bool IsSameOrBelow(const std::string& path, const std::string& top) {
    if (path.size() < top.size() || !SameNameIgnoringCase(path.substr(0, top.size()), top))
        return false;
    return path.size() == top.size() || path[top.size()] == '\\';
}

// The keys in the order they first appeared; a key's parents always come first.
class Hive {
public:
    Key* Find(const std::string& path) {
        for (Key& key : keys_) {
            if (SameNameIgnoringCase(key.path, path))
                return &key;
        }
        return nullptr;
    }

    bool Exists(const std::string& path) { return IsRootPath(path) || Find(path) != nullptr; }

    Key& Ensure(const std::string& path) {
        std::size_t end = path.find('\\');
        for (;;) {
            const std::string prefix = path.substr(0, end);
            if (Find(prefix) == nullptr && (!IsRootPath(prefix) || end == std::string::npos))
                keys_.push_back(Key{prefix, {}});
            if (end == std::string::npos)
                return *Find(path);
            end = path.find('\\', end + 1);
        }
    }

    void RemoveTree(const std::string& top) {
        std::vector<Key> kept;
        for (Key& key : keys_) {
            if (!IsSameOrBelow(key.path, top))
                kept.push_back(std::move(key));
        }
        keys_ = std::move(kept);
    }

    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

Value* FindValue(Key& key, const std::string& name) {
    for (Value& value : key.values) {
        if (SameNameIgnoringCase(value.name, name))
            return &value;
    }
    return nullptr;
}

void PutValue(Key& key, Value value) {
    if (Value* existing = FindValue(key, value.name)) {
        existing->type = value.type;
        existing->data = std::move(value.data);
    } else {
        key.values.push_back(std::move(value));
    }
}

// Doubled, leading and trailing backslashes name no key of their own: "A\\B\" is A\B.
std::string JoinKeyPath(const std::string& parent, const std::string& subKey) {
    std::string path = parent;
    std::size_t start = 0;
    while (start <= subKey.size()) {
        std::size_t end = subKey.find('\\', start);
        if (end == std::string::npos)
            end = subKey.size();
        if (end > start)
            path += (path.empty() ? "" : "\\") + subKey.substr(start, end - start);
        start = end + 1;
    }
    return path;
}

// ---- The REGEDIT4 text

constexpr char Header[] = "REGEDIT4";

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A REGEDIT4 file's lines end in LF or CR LF; the CR goes with the trimmed blanks.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A value line that ends in "\" goes on in the next line; comments never do.
std::vector<std::string> LogicalLines(const std::string& text) {
    std::vector<std::string> logical;
    bool continued = false;
    for (const std::string& raw : SplitLines(text)) {
        std::string line = Trim(raw);
        if (continued)
            logical.back() += line;
        else
            logical.push_back(line);
        continued = !line.empty() && line[0] != ';' && logical.back().back() == '\\';
        if (continued)
            logical.back().pop_back();
    }
    return logical;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseHexNumber(const std::string& text, std::uint32_t& number) {
    if (text.empty() || text.size() > 8)
        return false;
    number = 0;
    for (char c : text) {
        if (HexDigit(c) < 0)
            return false;
        number = number * 16 + static_cast<std::uint32_t>(HexDigit(c));
    }
    return true;
}

// A quoted text starting at `pos`, with \\ and \" as its only escapes.
bool ParseQuoted(const std::string& line, std::size_t& pos, std::string& text) {
    if (pos >= line.size() || line[pos] != '"')
        return false;
    text.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (++pos >= line.size() || (line[pos] != '\\' && line[pos] != '"'))
                return false;
            c = line[pos];
        }
        text += c;
    }
    return false;
}

bool ParseHexBytes(const std::string& list, std::string& bytes) {
    bytes.clear();
    std::size_t start = 0;
    if (Trim(list).empty())
        return true;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        std::uint32_t byte = 0;
        std::string item = Trim(list.substr(start, end - start));
        if (item.size() > 2 || !ParseHexNumber(item, byte))
            return false;
        bytes += static_cast<char>(byte);
        start = end + 1;
    }
    return true;
}

bool ParseData(const std::string& text, Value& value) {
    if (!text.empty() && text[0] == '"') {
        std::size_t pos = 0;
        std::string content;
        if (!ParseQuoted(text, pos, content) || pos != text.size())
            return false;
        value.type = RegSz;
        value.data = content + '\0';
        return true;
    }
    if (text.rfind("dword:", 0) == 0) {
        std::uint32_t number = 0;
        if (!ParseHexNumber(text.substr(6), number))
            return false;
        value.type = RegDword;
        value.data.clear();
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
        return true;
    }
    std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string kind = text.substr(0, colon);
    if (kind == "hex") {
        value.type = RegBinary;
    } else if (kind.size() > 5 && kind.rfind("hex(", 0) == 0 && kind.back() == ')') {
        if (!ParseHexNumber(kind.substr(4, kind.size() - 5), value.type))
            return false;
    } else {
        return false;
    }
    return ParseHexBytes(text.substr(colon + 1), value.data);
}

bool ParseValueLine(const std::string& line, Value& value) {
    std::size_t pos = 0;
    if (line[0] == '@') {
        value.name.clear();
        pos = 1;
    } else if (!ParseQuoted(line, pos, value.name)) {
        return false;
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return false;
    return ParseData(Trim(line.substr(pos + 1)), value);
}

bool ParseKeyLine(const std::string& line, std::string& path) {
    if (line.size() < 3 || line.back() != ']' || line[1] == '-')
        return false;
    path = JoinKeyPath("", line.substr(1, line.size() - 2));
    return path.rfind("HKEY_", 0) == 0;
}

// An empty file holds no keys; any other file must start with the header.
bool ParseHive(const std::string& text, Hive& hive) {
    if (Trim(text).empty())
        return true;
    bool headerSeen = false;
    Key* current = nullptr;
    for (const std::string& line : LogicalLines(text)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (!headerSeen) {
            if (line != Header)
                return false;
            headerSeen = true;
        } else if (line[0] == '[') {
            std::string path;
            if (!ParseKeyLine(line, path))
                return false;
            current = &hive.Ensure(path);
        } else {
            Value value;
            if (current == nullptr || !ParseValueLine(line, value))
                return false;
            PutValue(*current, std::move(value));
        }
    }
    return headerSeen;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

bool IsPrintable(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// The text of a string value without its one terminating NUL, when it has one.
std::string WithoutTerminator(const std::string& data) {
    if (!data.empty() && data.back() == '\0')
        return data.substr(0, data.size() - 1);
    return data;
}

std::string FormatHex(const std::string& prefix, const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out = prefix;
    std::size_t lineLength = prefix.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::string item{digits[byte >> 4], digits[byte & 0xF]};
        if (i + 1 < bytes.size())
            item += ',';
        if (lineLength + item.size() > 76 && i > 0) {
            out += "\\\n  ";
            lineLength = 2;
        }
        out += item;
        lineLength += item.size();
    }
    return out + '\n';
}

std::string FormatValue(const Value& value) {
    const std::string name = value.name.empty() ? "@" : Quoted(value.name);
    const std::string text = WithoutTerminator(value.data);
    const bool isText = value.type == RegSz || value.type == RegExpandSz;
    if (value.type == RegSz && !value.data.empty() && value.data.back() == '\0' &&
        IsPrintable(text))
        return name + "=" + Quoted(text) + '\n';
    if (value.type == RegDword && value.data.size() == 4) {
        char number[9];
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
        std::snprintf(number, sizeof number, "%08x", static_cast<unsigned>(n));
        return name + "=dword:" + number + '\n';
    }
    std::string out;
    // Stored exactly as hex, with the text above it for whoever reads the file.
    if (isText && IsPrintable(text) && IsPrintable(value.name))
        out = "; " + (value.name.empty() ? "@" : value.name) + " = " + text + '\n';
    char kind[16];
    if (value.type == RegBinary)
        std::snprintf(kind, sizeof kind, "hex:");
    else
        std::snprintf(kind, sizeof kind, "hex(%x):", static_cast<unsigned>(value.type));
    return out + FormatHex(name + "=" + kind, value.data);
}

std::string FormatHive(const Hive& hive) {
    std::string out = std::string(Header) + "\n";
    for (const Key& key : hive.keys()) {
        out += "\n[" + key.path + "]\n";
        for (const Value& value : key.values)
            out += FormatValue(value);
    }
    return out;
}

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

// Written whole to a temporary file first, which then replaces the file in one step.
bool ReplaceFile(const std::string& path, const std::string& content) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return static_cast<bool>(ReplaceFileContent(SystemFileServices(), path, content));
}

// False when the file exists but cannot be read or parsed; `hive` then holds no keys.
bool LoadHive(Hive& hive) {
    hive = Hive();
    const std::string path = RegistryFile();
    if (path.empty())
        return false;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return !error;
    std::string content;
    if (!SystemFileServices().ReadWholeFile(path, content).Ok())
        return false;
    if (ParseHive(content, hive))
        return true;
    hive = Hive();
    return false;
}

// ---- Handles

struct OpenKey {
    std::string path;
    std::uint32_t access;
};

std::mutex registryLock;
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

// The full path of a root or an open key; false for a handle that is not open.
bool KeyPath(RegistryKey key, std::string& path) {
    if (const char* root = RootName(key)) {
        path = root;
        return true;
    }
    auto open = openKeys.find(key);
    if (open == openKeys.end())
        return false;
    path = open->second.path;
    return true;
}

// Line breaks would break the file's lines apart.
bool FitsOnALine(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos;
}

RegistryKey NewHandle(const std::string& path, std::uint32_t access) {
    RegistryKey handle = nextHandle;
    nextHandle += 4;
    openKeys[handle] = OpenKey{path, access};
    return handle;
}

// The full path of `subKey` below `parent`.
RegistryStatus SubKeyPath(RegistryKey parent, const std::string& subKey, std::string& path) {
    std::string parentPath;
    if (!KeyPath(parent, parentPath))
        return RegistryInvalidHandle;
    path = JoinKeyPath(parentPath, subKey);
    return FitsOnALine(path) ? RegistrySuccess : RegistryInvalidParameter;
}

// The open key behind `key` when it grants `right`.
RegistryStatus UseKey(RegistryKey key, std::uint32_t right, std::string& path) {
    if (!KeyPath(key, path))
        return RegistryInvalidHandle;
    auto open = openKeys.find(key);
    if (open != openKeys.end() && (open->second.access & right) == 0)
        return RegistryAccessDenied;
    return RegistrySuccess;
}

RegistryStatus SaveHive(const Hive& hive) {
    const std::string path = RegistryFile();
    return !path.empty() && ReplaceFile(path, FormatHive(hive)) ? RegistrySuccess
                                                                : RegistryIoFailed;
}

} // namespace

RegistryStatus OpenRegistryKey(RegistryKey parent, const std::string& subKey, std::uint32_t,
                               std::uint32_t access, RegistryKey& key) {
    std::lock_guard<std::mutex> guard(registryLock);
    key = 0;
    std::string path;
    if (RegistryStatus named = SubKeyPath(parent, subKey, path); named != RegistrySuccess)
        return named;
    Hive hive;
    LoadHive(hive);
    if (!hive.Exists(path))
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
    Hive hive;
    if (!LoadHive(hive))
        return RegistryBadDatabase;
    if (!hive.Exists(path)) {
        hive.Ensure(path);
        if (RegistryStatus saved = SaveHive(hive); saved != RegistrySuccess)
            return saved;
    }
    key = NewHandle(path, KeyAllAccess);
    return RegistrySuccess;
}

RegistryStatus SetRegistryValue(RegistryKey key, const std::string& valueName, std::uint32_t type,
                                const void* data, std::uint32_t size) {
    std::lock_guard<std::mutex> guard(registryLock);
    std::string path;
    if (RegistryStatus usable = UseKey(key, KeySetValue, path); usable != RegistrySuccess)
        return usable;
    if ((data == nullptr && size > 0) || !FitsOnALine(valueName))
        return RegistryInvalidParameter;
    Hive hive;
    if (!LoadHive(hive))
        return RegistryBadDatabase;
    if (!hive.Exists(path))
        return RegistryKeyDeleted;
    std::string bytes(static_cast<const char*>(data), size);
    const bool isText = type == RegSz || type == RegExpandSz || type == RegMultiSz;
    if (isText && size > 0 && bytes.back() != '\0' && static_cast<const char*>(data)[size] == '\0')
        bytes += '\0';
    PutValue(hive.Ensure(path), Value{valueName, type, std::move(bytes)});
    return SaveHive(hive);
}

RegistryStatus QueryRegistryValue(RegistryKey key, const std::string& valueName,
                                  std::uint32_t& type, void* data, std::uint32_t& size) {
    std::lock_guard<std::mutex> guard(registryLock);
    std::string path;
    if (RegistryStatus usable = UseKey(key, KeyQueryValue, path); usable != RegistrySuccess)
        return usable;
    Hive hive;
    LoadHive(hive);
    if (!hive.Exists(path))
        return RegistryKeyDeleted;
    Key* found = hive.Find(path);
    const Value* value = found == nullptr ? nullptr : FindValue(*found, valueName);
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
    Hive hive;
    if (!LoadHive(hive))
        return RegistryBadDatabase;
    if (IsRootPath(path) || hive.Find(path) == nullptr)
        return RegistryFileNotFound;
    hive.RemoveTree(path);
    return SaveHive(hive);
}

} // namespace platform
