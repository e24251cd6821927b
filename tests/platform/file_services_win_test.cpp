/*
 * Windows-only checks on the system file services: files marked hidden or system are not plain
 * files while read-only ones are, and the NUL device is refused in both read modes, with a reason.
 */
#include "platform/file_services.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(WindowsFileServices, HiddenAndSystemFilesAreNotPlainFiles) {
    testing_support::TempFolder folder;
    const std::pair<const char*, DWORD> cases[] = {
        {"hidden.exe", FILE_ATTRIBUTE_HIDDEN},
        {"system.exe", FILE_ATTRIBUTE_SYSTEM},
        {"readonly.exe", FILE_ATTRIBUTE_READONLY},
    };
    for (const auto& [name, attribute] : cases) {
        folder.Write(name, "x");
        const std::string path = folder.GamePath() + name;
        ASSERT_TRUE(::SetFileAttributesA(path.c_str(), attribute)) << name;
        // Of the three attributes, only read-only leaves a file plain. Each file is set back to
        // normal afterwards so the folder can be removed.
        const bool plain = attribute == FILE_ATTRIBUTE_READONLY;
        EXPECT_EQ(platform::SystemFileServices().IsPlainFile(path), plain) << name;
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A device is no file to read or write, whatever its name.
TEST(WindowsFileServices, ADeviceIsNotOpenedAsAFile) {
    for (auto mode : {platform::OpenMode::ReadOnly, platform::OpenMode::ReadWrite}) {
        auto file = platform::SystemFileServices().Open("NUL", mode);
        EXPECT_FALSE(file) << static_cast<int>(mode);
        if (!file) {
            EXPECT_FALSE(file.status().Reason().empty());
        }
    }
}

} // namespace
