// The settings-file format and rules of the system's own calls: "[section]" lines
// open a section, "key=value" lines give values, blanks around names and values do
// not count, names match without regard to case, and the first section and key of
// a name win. A write rewrites the file line by line in the system's form (blank
// lines dropped, blanks around "=" removed, CR LF line ends), keeping every line.

#include "platform/file_services.h"
#include "platform/posix_path.h"
#include "platform/replace_file.h"
#include "platform/settings_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimLeft(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    return text.substr(first);
}

std::string Trim(const std::string& text) {
    std::string trimmed = TrimLeft(text);
    while (!trimmed.empty() && IsBlank(trimmed.back()))
        trimmed.pop_back();
    return trimmed;
}

// One line of a section: "key=value", or a line without "=" such as a comment.
struct Entry {
    std::string key;
    bool hasValue = false;
    std::string value;
};

struct Section {
    std::string name; // "" for the lines before the first section
    std::vector<Entry> entries;
};

struct SettingsText {
    bool byteOrderMark = false;
    std::vector<Section> sections{Section{}};
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    return lines;
}

SettingsText Parse(std::string content) {
    SettingsText text;
    if (content.rfind(ByteOrderMark, 0) == 0) {
        text.byteOrderMark = true;
        content.erase(0, std::strlen(ByteOrderMark));
    }
    for (std::string line : SplitLines(content)) {
        line = Trim(line.substr(0, line.find('\0')));
        if (line.empty())
            continue;
        const std::size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string::npos && close > 0) {
            text.sections.push_back(Section{Trim(line.substr(1, close - 1)), {}});
            continue;
        }
        Entry entry;
        const std::size_t equals = line.find('=');
        entry.key = Trim(line.substr(0, equals));
        if (equals != std::string::npos) {
            entry.hasValue = true;
            entry.value = Trim(line.substr(equals + 1));
        }
        text.sections.back().entries.push_back(entry);
    }
    return text;
}

std::string Format(const SettingsText& text) {
    std::string out = text.byteOrderMark ? ByteOrderMark : "";
    for (const Section& section : text.sections) {
        if (!section.name.empty())
            out += "[" + section.name + "]\r\n";
        for (const Entry& entry : section.entries)
            out += entry.key + (entry.hasValue ? "=" + entry.value : "") + "\r\n";
    }
    return out;
}

Section* FindSection(SettingsText& text, const std::string& name) {
    auto found = std::find_if(text.sections.begin(), text.sections.end(), [&](const Section& s) {
        return SameNameIgnoringCase(s.name, Trim(name));
    });
    return found == text.sections.end() ? nullptr : &*found;
}

Entry* FindEntry(Section& section, const std::string& key) {
    auto found = std::find_if(section.entries.begin(), section.entries.end(), [&](const Entry& e) {
        return SameNameIgnoringCase(e.key, Trim(key));
    });
    return found == section.entries.end() ? nullptr : &*found;
}

// The file's content; "" for a file that is not there. False when it is there but
// cannot be read.
bool ReadExisting(const std::string& file, std::string& content) {
    if (SystemFileServices().ReadWholeFile(file, content).Ok())
        return true;
    content.clear();
    std::error_code error;
    return !std::filesystem::exists(ResolvePosixPath(file), error) && !error;
}

// The new content goes into a file beside the old one and then takes its place in
// one step, so a write that stops part-way never costs the lines already there.
bool WriteWhole(const std::string& file, const std::string& content) {
    return static_cast<bool>(ReplaceFileContent(SystemFileServices(), file, content));
}

// Copies `text` into `buffer` the way the system does: a value in matching quotes
// loses them, and the text is cut to fit with its NUL. When the closing quote
// would just fit, the byte before it is lost too; the system does the same.
std::uint32_t CopyValue(std::string text, bool stripQuotes, char* buffer, std::uint32_t size) {
    text = text.substr(0, text.find('\0'));
    bool quoted = false;
    if (stripQuotes && text.size() > 1 && (text[0] == '"' || text[0] == '\'') &&
        text.back() == text[0]) {
        quoted = true;
        text.erase(0, 1);
    }
    std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    if (quoted && size >= text.size() && copied > 0)
        --copied;
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

} // namespace

std::uint32_t ReadSettingsString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue, char* buffer, std::uint32_t size,
                                 const std::string& file) {
    if (buffer == nullptr || size == 0)
        return 0;
    std::string content;
    if (SystemFileServices().ReadWholeFile(file, content).Ok()) {
        SettingsText text = Parse(content);
        Section* found = FindSection(text, section);
        Entry* entry = found == nullptr ? nullptr : FindEntry(*found, key);
        if (entry != nullptr)
            return CopyValue(entry->value, true, buffer, size);
    }
    return CopyValue(defaultValue, false, buffer, size);
}

bool WriteSettingsString(const std::string& section, const std::string& key,
                         const std::string& value, const std::string& file) {
    std::string content;
    if (!ReadExisting(file, content))
        return false;
    SettingsText text = Parse(content);
    const std::string newValue = TrimLeft(value);
    Section* found = FindSection(text, section);
    if (found == nullptr) {
        text.sections.push_back(Section{TrimLeft(section), {}});
        found = &text.sections.back();
    }
    Entry* entry = FindEntry(*found, key);
    if (entry == nullptr) {
        found->entries.push_back(Entry{TrimLeft(key), false, ""});
        entry = &found->entries.back();
    } else if (entry->hasValue && entry->value == newValue) {
        return true; // nothing changes, and the file is left as it is
    }
    entry->hasValue = true;
    entry->value = newValue;
    return WriteWhole(file, Format(text));
}

} // namespace platform
