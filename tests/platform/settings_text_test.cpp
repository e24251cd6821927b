// The settings file's text written back by the POSIX stand-in reads as it did.

#include "platform/settings_text.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(SettingsText, AFirstLineThatStartsLikeAByteOrderMarkIsNotWrittenAsOne) {
    // The blank before the bytes made them part of the line, not a byte order mark.
    SettingsText text = ParseSettingsText(" \xEF\xBB\xBF[INFO]\r\nCarmageddonPath=x\r\n");
    ASSERT_FALSE(text.byteOrderMark);
    ASSERT_EQ(FindSetting(text, "INFO", "CarmageddonPath"), nullptr);

    PutSetting(text, "Other", "Key", "1");
    const SettingsText reread = ParseSettingsText(FormatSettingsText(text));
    EXPECT_FALSE(reread.byteOrderMark);
    EXPECT_EQ(FindSetting(reread, "INFO", "CarmageddonPath"), nullptr);
    EXPECT_EQ(FormatSettingsText(reread), FormatSettingsText(text));
}

} // namespace
