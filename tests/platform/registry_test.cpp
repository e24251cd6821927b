// The registry calls, run natively against the registry file and on Windows
// against the system's registry: both must answer alike.

#include "platform/registry.h"
#include "tests/platform/registry_sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace platform;
using testing_support::GetRawValue;
using testing_support::PutRawValue;
using testing_support::RawValue;

// Every test works below this key, the only one its sandbox removes before and after the test.
const std::string Base = "Software\\Brindlecrest\\VelkaroTest\\Platform";
constexpr std::uint32_t SixKeyRights = 0x3F;

class RegistryCalls : public ::testing::Test {
protected:
    // Built before each test and destroyed after it, so each test starts without Base.
    testing_support::RegistrySandbox sandbox{{Base}};
};

TEST_F(RegistryCalls, KeysAreFoundOnlyOnceCreatedAndWithoutRegardToCase) {
    RegistryKey key = 0;
    // The sandbox has just removed Base, so nothing below it can be opened yet.
    EXPECT_EQ(OpenRegistryKey(HKeyLocalMachine, Base + "\\A", 0, SixKeyRights, key),
              RegistryFileNotFound);

    // Creating A\B makes A exist as well; the loop then opens the intermediate key, a
    // different-case spelling and the exact path.
    ASSERT_EQ(CreateRegistryKey(HKeyLocalMachine, Base + "\\A\\B", key), RegistrySuccess);
    EXPECT_EQ(CloseRegistryKey(key), RegistrySuccess);
    for (const std::string& path : {Base + "\\A", Base + "\\a\\b", Base + "\\A\\B"}) {
        ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, path, 0, SixKeyRights, key), RegistrySuccess)
            << path;
        EXPECT_EQ(CloseRegistryKey(key), RegistrySuccess);
    }

    // A key opened below an open key.
    RegistryKey parent = 0;
    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, Base, 0, SixKeyRights, parent), RegistrySuccess);
    // A path given relative to an open handle is resolved below it, again without regard to case.
    EXPECT_EQ(OpenRegistryKey(parent, "a\\B", 0, SixKeyRights, key), RegistrySuccess);
    CloseRegistryKey(key);
    CloseRegistryKey(parent);
}

TEST_F(RegistryCalls, ValuesKeepTheirTypeAndEveryByte) {
    const struct {
        const char* name;
        RawValue value;
    } cases[] = {
        {"text without NUL", {RegSz, "D:\\Games\\Carma2"}},
        {"text with its NUL", {RegSz, std::string("D:\\Games\\Carma2\0", 16)}},
        {"text with two NULs", {RegSz, std::string("D:\\x\0\0", 6)}},
        {"text with a NUL inside", {RegSz, std::string("ab\0cd", 5)}},
        {"empty text", {RegSz, ""}},
        {"text of 1024 bytes", {RegSz, std::string(1024, 'p')}},
        {"text in the ANSI code page", {RegSz, "caf\xE9"}},
        {"expandable text", {RegExpandSz, "%SystemRoot%\\Games"}},
        {"number", {RegDword, std::string("\x2A\0\0\x80", 4)}},
        {"bytes", {RegBinary, std::string("\0\x01\xFF\x80\n\"\\", 7)}},
        {"list of texts", {RegMultiSz, std::string("a\0b\0\0", 5)}},
        {"a \"quoted\" \\ name", {RegSz, "v"}},
        {"", {RegSz, std::string("default value\0", 14)}},
    };
    // Every value is written before any is read, so a later write that overwrote or shifted an
    // earlier one shows up.
    for (const auto& c : cases)
        ASSERT_EQ(PutRawValue(Base, c.name, c.value), RegistrySuccess) << c.name;
    // Read back after all writes, so no value disturbed another.
    for (const auto& c : cases) {
        const auto stored = GetRawValue(Base, c.name);
        ASSERT_TRUE(stored.has_value()) << c.name;
        EXPECT_EQ(stored->type, c.value.type) << c.name;
        // Bytes must match exactly: "text with two NULs" stays 6 bytes, and "text without NUL"
        // gets no NUL added.
        EXPECT_EQ(stored->bytes, c.value.bytes) << c.name;
    }
}

// The program hands over its texts without a NUL in the count: only the counted
// bytes are stored, and nothing past them is read (a buffer of exactly that size
// lets AddressSanitizer see any byte read beyond it).
TEST_F(RegistryCalls, OnlyTheCountedBytesAreReadAndStored) {
    const std::string folder = "D:\\Games\\Carma2";
    RegistryKey key = 0;
    ASSERT_EQ(CreateRegistryKey(HKeyLocalMachine, Base, key), RegistrySuccess);
    for (std::uint32_t type : {RegSz, RegExpandSz, RegMultiSz, RegBinary}) {
        // Exactly folder.size() bytes with no terminator, so a read past the count leaves the
        // allocation.
        const auto exact = std::make_unique<char[]>(folder.size());
        std::memcpy(exact.get(), folder.data(), folder.size());
        // Each value is named after its type number, so the four can be read back apart.
        EXPECT_EQ(SetRegistryValue(key, std::to_string(type), type, exact.get(),
                                   static_cast<std::uint32_t>(folder.size())),
                  RegistrySuccess);
    }
    // A NUL after the counted bytes is not theirs either.
    EXPECT_EQ(SetRegistryValue(key, "Followed", RegSz, folder.c_str(), 15), RegistrySuccess);
    // A count of 0 stores an empty value, although the pointer points at text.
    EXPECT_EQ(SetRegistryValue(key, "Empty", RegSz, folder.data(), 0), RegistrySuccess);
    CloseRegistryKey(key);

    // Every type, including RegSz, comes back as the 15 counted bytes with no NUL appended.
    for (std::uint32_t type : {RegSz, RegExpandSz, RegMultiSz, RegBinary})
        EXPECT_EQ(GetRawValue(Base, std::to_string(type)), (RawValue{type, folder}));
    EXPECT_EQ(GetRawValue(Base, "Followed"), (RawValue{RegSz, folder}));
    EXPECT_EQ(GetRawValue(Base, "Empty"), (RawValue{RegSz, ""}));
}

TEST_F(RegistryCalls, QueryReportsSizesAndMissingValues) {
    // 1025 bytes is one more than the buffer below holds.
    ASSERT_EQ(PutRawValue(Base, "Long", {RegSz, std::string(1025, 'x')}), RegistrySuccess);
    RegistryKey key = 0;
    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, Base, 0, SixKeyRights, key), RegistrySuccess);

    std::string buffer(1024, '\0');
    std::uint32_t type = RegNone;
    std::uint32_t size = 1024;
    // A buffer too small fails with RegistryMoreData and sets size to the 1025 bytes needed.
    EXPECT_EQ(QueryRegistryValue(key, "Long", type, buffer.data(), size), RegistryMoreData);
    EXPECT_EQ(size, 1025u);

    size = 0;
    // A null buffer with size 0 succeeds and reports the type and size; the name differs from the
    // stored one only in case.
    EXPECT_EQ(QueryRegistryValue(key, "LONG", type, nullptr, size), RegistrySuccess);
    EXPECT_EQ(type, RegSz);
    EXPECT_EQ(size, 1025u);

    size = 1024;
    // A missing value is RegistryFileNotFound, whatever the buffer.
    EXPECT_EQ(QueryRegistryValue(key, "Missing", type, buffer.data(), size), RegistryFileNotFound);
    CloseRegistryKey(key);
}

TEST_F(RegistryCalls, AValueWrittenAgainIsReplacedWhateverItsNameCase) {
    ASSERT_EQ(PutRawValue(Base, "CarmageddonPath", {RegSz, "old"}), RegistrySuccess);
    // The same name in other case replaces the value, type included, rather than adding a second
    // one.
    ASSERT_EQ(PutRawValue(Base, "CARMAGEDDONPATH", {RegExpandSz, "new"}), RegistrySuccess);
    EXPECT_EQ(GetRawValue(Base, "carmageddonpath"), (RawValue{RegExpandSz, "new"}));
}

TEST_F(RegistryCalls, AHandleGrantsOnlyTheRightsItWasOpenedWith) {
    ASSERT_EQ(PutRawValue(Base, "V", {RegSz, "x"}), RegistrySuccess);
    RegistryKey readOnly = 0;
    RegistryKey writeOnly = 0;
    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, Base, 0, KeyQueryValue, readOnly), RegistrySuccess);
    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, Base, 0, KeySetValue, writeOnly), RegistrySuccess);
    // A handle opened only to query cannot set, and one opened only to set cannot query; the value
    // stays "x".
    EXPECT_EQ(SetRegistryValue(readOnly, "V", RegSz, "y", 1), RegistryAccessDenied);
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(QueryRegistryValue(writeOnly, "V", type, nullptr, size), RegistryAccessDenied);
    CloseRegistryKey(readOnly);
    CloseRegistryKey(writeOnly);
    EXPECT_EQ(GetRawValue(Base, "V"), (RawValue{RegSz, "x"}));
}

TEST_F(RegistryCalls, ClosedAndDeletedKeysAreGone) {
    RegistryKey key = 0;
    ASSERT_EQ(CreateRegistryKey(HKeyLocalMachine, Base + "\\Gone\\Below", key), RegistrySuccess);
    EXPECT_EQ(CloseRegistryKey(key), RegistrySuccess);
    // Closing a handle twice fails the second time.
    EXPECT_EQ(CloseRegistryKey(key), RegistryInvalidHandle);

    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, Base + "\\Gone", 0, SixKeyRights, key),
              RegistrySuccess);
    // The tree is deleted while a handle to its root is still open.
    EXPECT_EQ(DeleteRegistryTree(HKeyLocalMachine, Base + "\\Gone"), RegistrySuccess);
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // That handle now answers RegistryKeyDeleted rather than reporting a missing value.
    EXPECT_EQ(QueryRegistryValue(key, "V", type, nullptr, size), RegistryKeyDeleted);
    CloseRegistryKey(key);
    EXPECT_EQ(OpenRegistryKey(HKeyLocalMachine, Base + "\\Gone\\Below", 0, SixKeyRights, key),
              RegistryFileNotFound);
    // Deleting Gone leaves its parent Base in place.
    EXPECT_EQ(OpenRegistryKey(HKeyLocalMachine, Base, 0, SixKeyRights, key), RegistrySuccess);
    CloseRegistryKey(key);
}

} // namespace
