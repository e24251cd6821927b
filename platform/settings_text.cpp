/*
 * Parses, edits and writes the settings text in memory. ParseSettingsText splits content into
 * sections of entries; FindSetting and PutSetting look up a section and then a key by trimmed,
 * case-insensitive name, taking the first match; FormatSettingsText writes the result back with CR
 * LF ends and the byte order mark kept as it was read.
 */
#include "platform/settings_text.h"

#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

std::string TrimLeft(const std::string& text) {
    return TrimmedLeft(text, WhiteSpace);
}

std::string Trim(std::string_view text) {
    return Trimmed(text, WhiteSpace);
}

// A template so the same search serves FindSetting's const sections and PutSetting's mutable ones.
// The name looked for is trimmed first, so " Foo " finds section "Foo".
template <typename Sections> auto FindSection(Sections& sections, const std::string& name) {
    return std::find_if(sections.begin(), sections.end(), [&](const SettingsSection& s) {
        return SameNameIgnoringCase(s.name, Trim(name));
    });
}

template <typename Entries> auto FindEntry(Entries& entries, const std::string& key) {
    return std::find_if(entries.begin(), entries.end(), [&](const SettingsEntry& e) {
        return SameNameIgnoringCase(e.key, Trim(key));
    });
}

} // namespace

SettingsText ParseSettingsText(const std::string& content) {
    SettingsText text;
    std::string_view rest = content;
    // The mark counts only at the very start of the content.
    if (rest.rfind(ByteOrderMark, 0) == 0) {
        text.byteOrderMark = true;
        rest.remove_prefix(std::strlen(ByteOrderMark));
    }
    ForEachLine(rest, LineEnds::CrLfOrEither, [&text](std::string_view line) {
        // Text after a NUL is dropped before trimming, and a line left blank adds nothing.
        line = TrimmedView(line.substr(0, line.find('\0')), WhiteSpace);
        if (line.empty())
            return true;
        const std::size_t close = line.rfind(']');
        // A section line starts with "[" and ends at the last "]": "[a]b]" names section "a]b",
        // and anything after that "]" is ignored.
        if (line[0] == '[' && close != std::string_view::npos && close > 0) {
            text.sections.push_back(SettingsSection{Trim(line.substr(1, close - 1)), {}});
            return true;
        }
        SettingsEntry entry;
        // A line without "=" keeps the whole line as its key with hasValue false, so comments
        // survive a rewrite.
        const std::size_t equals = line.find('=');
        entry.key = Trim(line.substr(0, equals));
        if (equals != std::string_view::npos) {
            entry.hasValue = true;
            entry.value = Trim(line.substr(equals + 1));
        }
        // Lines before any section land in the nameless section every SettingsText starts with, so
        // back() always exists.
        text.sections.back().entries.push_back(std::move(entry));
        return true;
    });
    return text;
}

std::string FormatSettingsText(const SettingsText& text) {
    std::string out;
    for (const SettingsSection& section : text.sections) {
        // The nameless first section has no header line.
        if (!section.name.empty())
            out += "[" + section.name + "]\r\n";
        for (const SettingsEntry& entry : section.entries)
            out += entry.key + (entry.hasValue ? "=" + entry.value : "") + "\r\n";
    }
    // A first line that began with those bytes after a blank keeps the blank, so it
    // is not read back as a byte order mark.
    if (!text.byteOrderMark && out.rfind(ByteOrderMark, 0) == 0)
        return " " + out;
    return text.byteOrderMark ? ByteOrderMark + out : out;
}

const SettingsEntry* FindSetting(const SettingsText& text, const std::string& section,
                                 const std::string& key) {
    auto found = FindSection(text.sections, section);
    if (found == text.sections.end())
        return nullptr;
    auto entry = FindEntry(found->entries, key);
    return entry == found->entries.end() ? nullptr : &*entry;
}

bool PutSetting(SettingsText& text, const std::string& section, const std::string& key,
                const std::string& value) {
    // Only leading blanks are removed from the value.
    const std::string newValue = TrimLeft(value);
    auto found = FindSection(text.sections, section);
    if (found == text.sections.end())
        found = text.sections.insert(text.sections.end(), SettingsSection{TrimLeft(section), {}});
    auto entry = FindEntry(found->entries, key);
    if (entry == found->entries.end())
        entry =
            found->entries.insert(found->entries.end(), SettingsEntry{TrimLeft(key), false, ""});
    else if (entry->hasValue && entry->value == newValue)
        return false;
    // A key found without "=" gains a value here too.
    entry->hasValue = true;
    entry->value = newValue;
    return true;
}

} // namespace platform
