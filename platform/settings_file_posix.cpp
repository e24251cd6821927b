// The settings file by the rules of the system's own calls (settings_text.h). A
// write rewrites the file line by line in the system's form, keeping every line. A
// file longer than the most that is read of a file (WholeFileLimit) gives no values
// and is not written over, and no write makes the file longer than that.

#include "platform/file_lock.h"
#include "platform/file_services.h"
#include "platform/posix_path.h"
#include "platform/replace_file.h"
#include "platform/settings_file.h"
#include "platform/settings_text.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// The file's content; "" for a file that is not there. False when it is there but
// cannot be read.
bool ReadExisting(const std::string& file, std::string& content) {
    if (SystemFileServices().ReadWholeFile(file, content).Ok())
        return true;
    content.clear();
    std::error_code error;
    return !std::filesystem::exists(ResolvePosixPath(file), error) && !error;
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
        const SettingsText text = ParseSettingsText(content);
        if (const SettingsEntry* entry = FindSetting(text, section, key))
            return CopyValue(entry->value, true, buffer, size);
    }
    return CopyValue(defaultValue, false, buffer, size);
}

bool WriteSettingsString(const std::string& section, const std::string& key,
                         const std::string& value, const std::string& file) {
    // A line break would add lines (sections, keys) of its own to the file.
    if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value))
        return false;
    // Another writer waits from the read to the write, so neither loses the other's
    // update.
    const Expected<FileLock> lock = LockBeside(file);
    std::string content;
    if (!lock || !ReadExisting(file, content))
        return false;
    SettingsText text = ParseSettingsText(content);
    if (!PutSetting(text, section, key, value))
        return true; // nothing changes, and the file is left as it is
    const std::string written = FormatSettingsText(text);
    // A file longer than the most that is read would give no value at the next read.
    if (written.size() > WholeFileLimit)
        return false;
    // The new content goes into a new file beside the old one and then takes its
    // place in one step, so a write that stops part-way never costs the lines there.
    return ReplaceFileContent(SystemFileServices(), file, written).Ok();
}

} // namespace platform
