// Feeds any bytes to the settings file's reader as the text of Velkaro.ini.
#include "fuzz/fuzz_check.h"
#include "platform/settings_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::SettingsText text =
        platform::ParseSettingsText(std::string(reinterpret_cast<const char*>(data), size));

    // What is written once is read back and written again unchanged.
    const std::string written = platform::FormatSettingsText(text);
    FUZZ_CHECK(platform::FormatSettingsText(platform::ParseSettingsText(written)) == written);

    // The game folder set in it is read back from the written file, whatever else
    // the file holds.
    const std::string folder = "D:\\Games\\Carma2 [x]=y";
    platform::PutSetting(text, "INFO", "CarmageddonPath", folder);
    const platform::SettingsText reread =
        platform::ParseSettingsText(platform::FormatSettingsText(text));
    const platform::SettingsEntry* entry = platform::FindSetting(reread, "INFO", "CarmageddonPath");
    FUZZ_CHECK(entry != nullptr && entry->hasValue && entry->value == folder);
    return 0;
}
