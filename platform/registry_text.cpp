/*
 * Reads and writes the REGEDIT4 text that holds the registry. ParseRegistryText joins continued
 * lines and hands each logical line to HiveReader, which fills a Hive, and FormatRegistryText
 * writes a Hive back in the same form. A Hive keeps its keys in keys_ in the order they were
 * added, and byPath_ maps each path's FoldedName form to its index; a HiveKey does the same for
 * its values. Comments are kept with the header, key or value below them, so a user's notes
 * survive a rewrite; the previews FormatValue adds are dropped on reading and written anew.
 */
#include "platform/registry_text.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// True when the path is the top itself or lies below it; the prefix must end at a backslash, so
// "a\bc" is not below "a\b".
bool IsSameOrBelow(const std::string& foldedPath, const std::string& foldedTop) {
    return foldedPath.compare(0, foldedTop.size(), foldedTop) == 0 &&
           (foldedPath.size() == foldedTop.size() || foldedPath[foldedTop.size()] == '\\');
}

} // namespace

// Looked up by the name's FoldedName form; the pointer lives only until Put appends a value, since
// values_ may then move.
const HiveValue* HiveKey::Find(const std::string& name) const {
    auto found = byName_.find(FoldedName(name));
    return found == byName_.end() ? nullptr : &values_[found->second];
}

// A new name is appended, keeping the order in which values were added. A name already held keeps
// its first spelling and its place, takes the new type and data, and gathers the new comments
// after its own, as when a file names one value twice.
void HiveKey::Put(HiveValue value) {
    auto [place, added] = byName_.emplace(FoldedName(value.name), values_.size());
    if (added) {
        values_.push_back(std::move(value));
        return;
    }
    HiveValue& existing = values_[place->second];
    existing.type = value.type;
    existing.data = std::move(value.data);
    existing.comments.insert(existing.comments.end(), value.comments.begin(), value.comments.end());
}

const HiveKey* Hive::Find(const std::string& path) const {
    auto found = byPath_.find(FoldedName(path));
    return found == byPath_.end() ? nullptr : &keys_[found->second];
}

// A key exists when it is stored itself or when any stored key lies below it: with only
// "HKEY_USERS\A\B" stored, "HKEY_USERS\A" exists too.
bool Hive::Exists(const std::string& path) const {
    if (IsRootPath(path) || Find(path) != nullptr)
        return true;
    // The paths below the key all begin with this, and the first path that is not
    // smaller than it begins with it when any does.
    const std::string below = FoldedName(path) + '\\';
    auto next = byPath_.lower_bound(below);
    return next != byPath_.end() && next->first.compare(0, below.size(), below) == 0;
}

// Stores only this key, with the spelling first given; the keys above it exist through it (see
// Exists). The reference lives until the next key is added.
HiveKey& Hive::Ensure(const std::string& path) {
    auto [place, added] = byPath_.emplace(FoldedName(path), keys_.size());
    if (added)
        keys_.emplace_back(path);
    return keys_[place->second];
}

void Hive::RemoveTree(const std::string& top) {
    // The key above stays, also when it only existed through this one.
    const std::string parent = top.substr(0, top.rfind('\\'));
    // Decided before the keys are removed. Removing "HKEY_USERS\A\B" when it is the only key below
    // an unstored "HKEY_USERS\A" would make "A" vanish, so "A" is then stored on its own, unless
    // another key still keeps it.
    const bool keepParent = !IsRootPath(top) && !IsRootPath(parent) && Find(parent) == nullptr;
    const std::string foldedTop = FoldedName(top);
    std::vector<HiveKey> kept;
    byPath_.clear();
    for (HiveKey& key : keys_) {
        std::string folded = FoldedName(key.path());
        if (IsSameOrBelow(folded, foldedTop))
            continue;
        byPath_.emplace(std::move(folded), kept.size());
        kept.push_back(std::move(key));
    }
    keys_ = std::move(kept);
    if (keepParent && !Exists(parent))
        Ensure(parent);
}

bool IsRootPath(const std::string& path) {
    return path.find('\\') == std::string::npos;
}

bool IsTooDeep(const std::string& path) {
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) > DeepestKeyLevel;
}

// Appends the parts of `subKey` one by one and drops empty ones, so leading, trailing and doubled
// backslashes vanish: "HKEY_USERS" with "\A\\B\" gives "HKEY_USERS\A\B", and an empty parent gives
// "A\B".
std::string JoinKeyPath(const std::string& parent, const std::string& subKey) {
    std::string path = parent;
    std::size_t start = 0;
    while (start <= subKey.size()) {
        std::size_t end = subKey.find('\\', start);
        if (end == std::string::npos)
            end = subKey.size();
        if (end > start) {
            if (!path.empty())
                path += '\\';
            path.append(subKey, start, end - start);
        }
        start = end + 1;
    }
    return path;
}

namespace {

constexpr char Header[] = "REGEDIT4";

std::string Trim(const std::string& text) {
    return Trimmed(text, SpacesTabsAndLineEnds);
}

bool IsComment(const std::string& line) {
    return !line.empty() && line[0] == ';';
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

// Allows at most eight digits, so the number fits in 32 bits; "2a" gives 42, while an empty text
// or any other character fails.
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
    // On success `pos` lies just past the closing quote, so the caller can check what follows. A
    // line that ends before the closing quote fails.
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

// Items of one or two hex digits between commas, with blanks allowed around each: " 01, ff" gives
// 0x01 and 0xFF. A blank list gives no bytes, but an empty item, as in "01,,02" or after a
// trailing comma, fails.
bool ParseHexBytes(const std::string& list, std::string& bytes) {
    bytes.clear();
    if (Trim(list).empty())
        return true;
    std::size_t start = 0;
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

bool ParseData(const std::string& text, HiveValue& value) {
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
    // Plain "hex:" means RegBinary, while "hex(N):" takes N as the type in hex, so "hex(2):" is
    // RegExpandSz. The length check refuses "hex():".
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

// The caller passes only non-empty lines. "@" names the default value, which is stored with an
// empty name; blanks may stand on either side of "=".
bool ParseValueLine(const std::string& line, HiveValue& value) {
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

// The caller has already seen the "[". "[]" and a name starting with "-" are refused; the name is
// normalized by JoinKeyPath, so "[HKEY_USERS\A\]" gives "HKEY_USERS\A", and it must begin with
// "HKEY_".
bool ParseKeyLine(const std::string& line, std::string& path) {
    if (line.size() < 3 || line.back() != ']' || line[1] == '-')
        return false;
    path = JoinKeyPath("", line.substr(1, line.size() - 2));
    return path.rfind("HKEY_", 0) == 0 && !IsTooDeep(path);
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

// A quoted text has only two escapes and must stay on one line, so control characters and DEL send
// the value to hex form; bytes from 0x80 upward pass.
bool IsPrintable(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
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

bool IsText(const HiveValue& value) {
    return value.type == RegSz || value.type == RegExpandSz;
}

// A text stored as hex is shown in this comment above it, for whoever reads the
// file. Ours, not the user's: it is written anew with the value each time.
bool HasPreview(const HiveValue& value) {
    // Only texts that FormatValue writes as hex get a preview; a printable RegSz ending in its NUL
    // is written quoted instead.
    return IsText(value) && IsPrintable(WithoutTerminator(value.data)) && IsPrintable(value.name) &&
           !(value.type == RegSz && !value.data.empty() && value.data.back() == '\0');
}

std::string Preview(const HiveValue& value) {
    return "; " + (value.name.empty() ? "@" : value.name) + " = " + WithoutTerminator(value.data);
}

// The comments gathered above a value line, without the preview that we wrote.
std::vector<std::string> UsersComments(std::vector<std::string> comments, const HiveValue& value) {
    // Only the comment directly above the value is checked, trimmed as read lines are, so a
    // preview from an earlier save is dropped here and written anew rather than doubled.
    if (!comments.empty() && HasPreview(value) && comments.back() == Trim(Preview(value)))
        comments.pop_back();
    return comments;
}

void AddLines(std::string& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out += line + '\n';
}

// Writes two digits per byte with a comma after each but the last. When an item would pass column
// 76, the line ends in "\" and goes on indented by two blanks, never before the first item.
// Reading joins "01,02,\" and "  03" back into "01,02,03". With no bytes only the prefix is
// written, which ParseHexBytes reads as no bytes.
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

std::string FormatValue(const HiveValue& value) {
    const std::string name = value.name.empty() ? "@" : Quoted(value.name);
    const std::string text = WithoutTerminator(value.data);
    // Quoted only when reading it back gives the same bytes: a printable RegSz ending in its NUL,
    // which ParseData appends again.
    if (value.type == RegSz && !value.data.empty() && value.data.back() == '\0' &&
        IsPrintable(text))
        return name + "=" + Quoted(text) + '\n';
    // Only exactly four bytes form a dword; they are read lowest first, so 2a 00 00 00 gives
    // "dword:0000002a", and ParseData stores it the same way.
    if (value.type == RegDword && value.data.size() == 4) {
        char number[9];
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
        std::snprintf(number, sizeof number, "%08x", static_cast<unsigned>(n));
        return name + "=dword:" + number + '\n';
    }
    // Any other value is stored exactly as hex.
    std::string out = HasPreview(value) ? Preview(value) + '\n' : "";
    char kind[16];
    if (value.type == RegBinary)
        std::snprintf(kind, sizeof kind, "hex:");
    else
        std::snprintf(kind, sizeof kind, "hex(%x):", static_cast<unsigned>(value.type));
    return out + FormatHex(name + "=" + kind, value.data);
}

// Takes the logical lines of a text one by one into a hive.
class HiveReader {
public:
    // Fills `hive`, which must outlive the reader; current_ points at the key of the last key
    // line, so a value line before any key line is refused.
    explicit HiveReader(Hive& hive) : hive_(hive) {}

    // False when the line is none of the text's.
    bool Take(std::string line) {
        if (line.empty())
            return true;
        if (IsComment(line)) {
            comments_.push_back(std::move(line));
            return true;
        }
        bool parsed = true;
        // The first line that is not a comment must be exactly the header; comments above it
        // become the hive's leading comments.
        if (!headerSeen_) {
            parsed = headerSeen_ = line == Header;
            hive_.leadingComments = std::move(comments_);
        } else if (line[0] == '[') {
            std::string path;
            parsed = ParseKeyLine(line, path);
            // Comments above a key line go to that key, and a key named twice gathers the comments
            // of both.
            if (parsed) {
                current_ = &hive_.Ensure(path);
                current_->comments.insert(current_->comments.end(), comments_.begin(),
                                          comments_.end());
            }
        } else {
            HiveValue value;
            parsed = current_ != nullptr && ParseValueLine(line, value);
            if (parsed) {
                value.comments = UsersComments(std::move(comments_), value);
                current_->Put(std::move(value));
            }
        }
        comments_.clear();
        return parsed;
    }

    // False when the text had no header.
    bool Finish() {
        // Comments after the last line become trailing comments; a text holding only comments has
        // no header and fails.
        hive_.trailingComments = std::move(comments_);
        return headerSeen_;
    }

private:
    Hive& hive_;
    bool headerSeen_ = false;
    HiveKey* current_ = nullptr;
    std::vector<std::string> comments_; // not yet placed above a line
};

} // namespace

// A blank text is an empty registry, and on any failure `hive` is emptied, so the caller never
// sees part of a file.
bool ParseRegistryText(const std::string& text, Hive& hive) {
    hive = Hive();
    if (Trim(text).empty())
        return true;
    HiveReader reader(hive);
    // A value line that ends in "\" goes on in the next line; comments never do. The
    // lines end in LF or CR LF; the CR goes with the trimmed blanks.
    std::string line;
    bool continued = false;
    const bool read = ForEachLine(text, LineEnds::LineFeed, [&](std::string_view raw) {
        const std::string_view trimmed = TrimmedView(raw, SpacesTabsAndLineEnds);
        if (trimmed.empty() && line.empty())
            return true; // a blank line
        line += trimmed;
        continued = !IsComment(line) && !line.empty() && line.back() == '\\';
        if (continued) {
            line.pop_back();
            return true;
        }
        return reader.Take(std::exchange(line, std::string()));
    });
    if (!read || (continued && !reader.Take(std::move(line))) || !reader.Finish()) {
        hive = Hive();
        return false;
    }
    return true;
}

std::string FormatRegistryText(const Hive& hive) {
    // Keys and values come in the order they were added, so a parsed file keeps its order. Each
    // value's comments come first and the preview sits right above the value, where UsersComments
    // looks for it.
    std::string out;
    AddLines(out, hive.leadingComments);
    out += std::string(Header) + "\n";
    for (const HiveKey& key : hive.keys()) {
        out += '\n';
        AddLines(out, key.comments);
        out += "[" + key.path() + "]\n";
        for (const HiveValue& value : key.values()) {
            AddLines(out, value.comments);
            out += FormatValue(value);
        }
    }
    if (!hive.trailingComments.empty()) {
        out += '\n';
        AddLines(out, hive.trailingComments);
    }
    return out;
}

} // namespace platform
