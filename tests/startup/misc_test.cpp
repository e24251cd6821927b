/*
 * Tests three small start-up helpers on their own: adding a trailing backslash to a path, reading
 * one value from an INI-style settings file, and building the settings file's path from a folder.
 * The INI test writes a real file into a temporary folder and then reads it back in every way a
 * lookup can come up empty.
 */
#include "startup/Misc.h"
#include "startup/modStartup.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using startup::AddBackslash;
using startup::GetIniString;
using testing_support::TempFolder;

// A backslash is added only when the last character is not one, so a path ending in two keeps
// both. A forward slash does not count, so "D:\\Games/" gains a backslash after it. An empty path
// becomes a lone backslash.
TEST(AddBackslash, EndsThePathInOneBackslash) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"D:\\Games\\Carma2", "D:\\Games\\Carma2\\"},
        {"D:\\Games\\Carma2\\", "D:\\Games\\Carma2\\"},
        {"D:\\Games\\\\", "D:\\Games\\\\"},
        {"D:", "D:\\"},
        {"", "\\"},
        {"D:\\Games/", "D:\\Games/\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddBackslash(c.path), c.expected) << c.path;
}

TEST(GetIniString, GivesTheValueOrNothing) {
    TempFolder folder;
    const std::string file = folder.GamePath() + "Velkaro.ini";
    const std::string long200 = std::string(120, 'a') + std::string(80, 'b');
    folder.Write("Velkaro.ini", "[INFO]\r\n"
                                "CarmageddonPath=D:\\Games\\Carma2\r\n"
                                "Empty=\r\n"
                                "Long=" +
                                    long200 + "\r\n");

    EXPECT_EQ(GetIniString("INFO", "CarmageddonPath", file), "D:\\Games\\Carma2");
    // The 200-character value comes back cut to 127 characters: 120 'a' followed by 7 'b'.
    EXPECT_EQ(GetIniString("INFO", "Long", file), long200.substr(0, 127));
    EXPECT_EQ(GetIniString("INFO", "Empty", file), "");
    EXPECT_EQ(GetIniString("INFO", "Missing", file), "");
    EXPECT_EQ(GetIniString("Missing", "CarmageddonPath", file), "");
    // A file that does not exist, or one under a folder that does not exist, reads as an empty
    // value rather than failing.
    EXPECT_EQ(GetIniString("INFO", "CarmageddonPath", folder.GamePath() + "Missing.ini"), "");
    EXPECT_EQ(GetIniString("INFO", "CarmageddonPath", folder.GamePath() + "no\\Velkaro.ini"), "");
}

TEST(SettingsFilePath, IsTheTitleWithIniInTheProgramsFolder) {
    EXPECT_EQ(startup::SettingsFilePath("C:\\Programs\\Velkaro"),
              "C:\\Programs\\Velkaro\\Velkaro.ini");
    // The backslash is put between folder and file name even after a bare drive.
    EXPECT_EQ(startup::SettingsFilePath("C:"), "C:\\Velkaro.ini");
}

} // namespace
