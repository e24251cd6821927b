// The registry helpers over the platform's registry: natively the registry file,
// on Windows the system's registry.

#include "startup/Registry.h"
#include "tests/platform/registry_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace platform;
using startup::GetRegistryString;
using startup::SaveRegistryString;
using testing_support::GetRawValue;
using testing_support::PutRawValue;
using testing_support::RawValue;

// A key used by these tests alone. Each test's sandbox is created over it, and every value written
// here is placed below it.
const std::string Base = "Software\\Brindlecrest\\VelkaroTest\\Helpers";

class RegistryHelpers : public ::testing::Test {
protected:
    testing_support::RegistrySandbox sandbox{{Base}};
};

TEST_F(RegistryHelpers, SaveCreatesTheKeyAndGetGivesTheTextBackUnchanged) {
    const std::string key = Base + "\\New\\Key";
    // The second text shows a trailing backslash is kept. The third shows a percent name and a
    // non-ASCII byte come back unexpanded and byte for byte.
    for (const std::string text : {"D:\\Games\\Carma2", "D:\\Games\\Carma2\\", "%GAME%\\caf\xE9"}) {
        ASSERT_TRUE(SaveRegistryString(HKeyLocalMachine, key, "CarmageddonPath", text)) << text;
        // read starts as "stale" so that a Get leaving it untouched would be caught.
        std::string read = "stale";
        EXPECT_TRUE(GetRegistryString(HKeyLocalMachine, key, "CarmageddonPath", read));
        EXPECT_EQ(read, text);
    }
    // The text is stored without a NUL: its size is its length.
    EXPECT_EQ(GetRawValue(key, "CarmageddonPath"), (RawValue{RegSz, "%GAME%\\caf\xE9"}));
}

// Saving an empty text succeeds and stores zero bytes, yet Get treats it as no value and clears
// read.
TEST_F(RegistryHelpers, AnEmptyTextIsStoredAsZeroBytesAndReadAsNoValue) {
    ASSERT_TRUE(SaveRegistryString(HKeyLocalMachine, Base, "CarmageddonPath", ""));
    EXPECT_EQ(GetRawValue(Base, "CarmageddonPath"), (RawValue{RegSz, ""}));
    std::string read = "stale";
    EXPECT_FALSE(GetRegistryString(HKeyLocalMachine, Base, "CarmageddonPath", read));
    EXPECT_EQ(read, "");
}

// GCC 12 at -O3 takes the strings of this table's rows for uninitialized when it
// destroys them (a false positive in its inlining of std::string).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST_F(RegistryHelpers, GetReadsTextValuesOnly) {
    // Each row gives the raw bytes stored and what Get returns. Exactly one trailing NUL is
    // dropped, so "\0\0" leaves one NUL, and a NUL inside is kept. A value left empty after that
    // is not found. At most 1024 bytes are accepted, counted before the NUL is dropped, so 1025
    // fail. Expandable text comes back unexpanded. Numbers, binary and multi-string values are not
    // found.
    const struct {
        const char* name;
        RawValue stored;
        bool found;
        std::string expected;
    } cases[] = {
        {"text without NUL", {RegSz, "D:\\G"}, true, "D:\\G"},
        {"text with its NUL", {RegSz, std::string("D:\\G\0", 5)}, true, "D:\\G"},
        {"text with two NULs",
         {RegSz, std::string("D:\\G\0\0", 6)},
         true,
         std::string("D:\\G\0", 5)},
        {"NUL inside", {RegSz, std::string("a\0b", 3)}, true, std::string("a\0b", 3)},
        {"zero bytes", {RegSz, ""}, false, ""},
        {"nothing but a NUL", {RegSz, std::string(1, '\0')}, false, ""},
        {"1024 bytes", {RegSz, std::string(1024, 'p')}, true, std::string(1024, 'p')},
        {"1024 bytes with NUL",
         {RegSz, std::string(1023, 'p') + '\0'},
         true,
         std::string(1023, 'p')},
        {"1025 bytes", {RegSz, std::string(1025, 'p')}, false, ""},
        {"expandable text", {RegExpandSz, "%SystemRoot%\\Games"}, true, "%SystemRoot%\\Games"},
        {"number", {RegDword, std::string("\x01\0\0\0", 4)}, false, ""},
        {"bytes", {RegBinary, "D:\\G"}, false, ""},
        {"list of texts", {RegMultiSz, std::string("D:\\G\0\0", 6)}, false, ""},
    };
    // Every value is stored before any is read, so each read happens with all the other rows
    // present under the same key.
    for (const auto& c : cases)
        ASSERT_EQ(PutRawValue(Base, c.name, c.stored), RegistrySuccess) << c.name;
    for (const auto& c : cases) {
        std::string read = "stale";
        EXPECT_EQ(GetRegistryString(HKeyLocalMachine, Base, c.name, read), c.found) << c.name;
        EXPECT_EQ(read, c.expected) << c.name;
    }

    // A missing value and a missing key both give false and leave read empty.
    std::string read = "stale";
    EXPECT_FALSE(GetRegistryString(HKeyLocalMachine, Base, "Missing", read));
    EXPECT_EQ(read, "");
    read = "stale";
    EXPECT_FALSE(GetRegistryString(HKeyLocalMachine, Base + "\\Missing", "V", read));
    EXPECT_EQ(read, "");
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#ifndef _WIN32
// Off Windows the registry lives in a file in the config folder. Filling that file with text that
// is no registry makes Save return false.
TEST_F(RegistryHelpers, SaveFailsWhenTheKeyCannotBeMade) {
    const auto file = sandbox.ConfigFolder() / "velkaro" / "registry.reg";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "not a registry\n";
    EXPECT_FALSE(SaveRegistryString(HKeyLocalMachine, Base, "CarmageddonPath", "D:\\G"));
}
#endif

} // namespace
