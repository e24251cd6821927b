#pragma once
// The settings file's text by the rules of the system's own calls: "[section]"
// lines open a section, "key=value" lines give values, blanks around names and
// values do not count, names match without regard to case, and the first section
// and key of a name win. Pure functions: the file itself is settings_file.h's.

#include <string>
#include <vector>

namespace platform {

// One line of a section: "key=value", or a line without "=" such as a comment.
struct SettingsEntry {
    std::string key;
    bool hasValue = false;
    std::string value;
};

struct SettingsSection {
    std::string name; // "" for the lines before the first section
    std::vector<SettingsEntry> entries;
};

struct SettingsText {
    bool byteOrderMark = false;
    std::vector<SettingsSection> sections{SettingsSection{}};
};

// Lines end in CR LF, LF or CR; blank lines are dropped, and a NUL ends its line.
SettingsText ParseSettingsText(const std::string& content);

// The text in the system's form: blanks around "=" removed, CR LF line ends.
std::string FormatSettingsText(const SettingsText& text);

// The entry of `key` in `section`; null when either is missing.
const SettingsEntry* FindSetting(const SettingsText& text, const std::string& section,
                                 const std::string& key);

// Sets `key` in `section` to `value` (without its leading blanks), adding the
// section at the end and the key at the end of its section when missing. False
// when the value was there already and nothing changed.
bool PutSetting(SettingsText& text, const std::string& section, const std::string& key,
                const std::string& value);

} // namespace platform
