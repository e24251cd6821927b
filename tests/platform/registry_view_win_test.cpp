// A 64-bit build keeps its keys where a 32-bit program and the game's 32-bit
// installer see them.

#include "platform/registry.h"
#include "tests/platform/registry_sandbox.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

const std::string Base = "Software\\Brindlecrest\\VelkaroTest\\View";

bool SeenIn(REGSAM view, const std::string& subKey) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_READ | view, &key) != 0)
        return false;
    ::RegCloseKey(key);
    return true;
}

TEST(RegistryView, KeysLiveInTheViewOfA32BitProgram) {
    testing_support::RegistrySandbox sandbox({Base});
    ASSERT_EQ(testing_support::PutRawValue(Base, "V", {platform::RegSz, "x"}),
              platform::RegistrySuccess);
    EXPECT_TRUE(SeenIn(KEY_WOW64_32KEY, Base));
#if defined(_WIN64)
    EXPECT_FALSE(SeenIn(KEY_WOW64_64KEY, Base));
#endif

    // And what a 32-bit program stored there is what we read.
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, (Base + "\\Old").c_str(), 0, nullptr, 0,
                                KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(key, "CarmageddonPath", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\G"), 5);
    ::RegCloseKey(key);
    EXPECT_EQ(testing_support::GetRawValue(Base + "\\Old", "CarmageddonPath"),
              (testing_support::RawValue{platform::RegSz, std::string("C:\\G\0", 5)}));
}

} // namespace
