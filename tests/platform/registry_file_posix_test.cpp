// Where and how the POSIX backend keeps the registry: one REGEDIT4 text file per
// user, rewritten whole through a temporary file, and never written over when it
// cannot be parsed.

#include "platform/registry.h"
#include "tests/platform/registry_sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::GetRawValue;
using testing_support::PutRawValue;
using testing_support::RawValue;
using testing_support::RegistrySandbox;
using testing_support::SetEnvironment;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class RegistryFile : public ::testing::Test {
protected:
    fs::path File() const { return sandbox.ConfigFolder() / "velkaro" / "registry.reg"; }
    RegistrySandbox sandbox{{}};
};

TEST_F(RegistryFile, LivesInTheUsersConfigurationFolder) {
    ASSERT_EQ(PutRawValue("Software\\A", "V", {RegSz, "x"}), RegistrySuccess);
    EXPECT_TRUE(fs::is_regular_file(File()));

    // Without an absolute XDG_CONFIG_HOME it is ~/.config.
    testing_support::TempFolder home;
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> oldHome =
        savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    for (const std::optional<std::string>& configHome :
         {std::optional<std::string>(), std::optional<std::string>("relative/config")}) {
        SetEnvironment("XDG_CONFIG_HOME", configHome);
        SetEnvironment("HOME", home.path().string());
        fs::remove_all(home.path() / ".config");
        EXPECT_FALSE(GetRawValue("Software\\A", "V").has_value());
        EXPECT_EQ(PutRawValue("Software\\B", "V", {RegSz, "y"}), RegistrySuccess);
        EXPECT_TRUE(fs::is_regular_file(home.path() / ".config" / "velkaro" / "registry.reg"));
    }
    SetEnvironment("HOME", oldHome);
}

TEST_F(RegistryFile, IsWrittenAsRegedit4Text) {
    const std::string key = "Software\\Brindlecrest\\Velkaro";
    ASSERT_EQ(PutRawValue(key, "CarmageddonPath", {RegSz, "D:\\Games\\Carma2"}), RegistrySuccess);
    ASSERT_EQ(PutRawValue(key, "", {RegSz, std::string("say \"hi\" \\\0", 11)}), RegistrySuccess);
    ASSERT_EQ(PutRawValue(key, "Expand", {RegExpandSz, "%TEMP%"}), RegistrySuccess);
    ASSERT_EQ(PutRawValue(key, "Number", {RegDword, std::string("\x2A\0\0\x80", 4)}),
              RegistrySuccess);
    ASSERT_EQ(PutRawValue(key, "Empty", {RegSz, ""}), RegistrySuccess);
    ASSERT_EQ(PutRawValue(key, "Bytes", {RegBinary, std::string(30, '\xAB')}), RegistrySuccess);

    EXPECT_EQ(ReadText(File()),
              "REGEDIT4\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Brindlecrest]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Brindlecrest\\Velkaro]\n"
              "; CarmageddonPath = D:\\Games\\Carma2\n"
              "\"CarmageddonPath\"=hex(1):44,3a,5c,47,61,6d,65,73,5c,43,61,72,6d,61,32\n"
              "@=\"say \\\"hi\\\" \\\\\"\n"
              "; Expand = %TEMP%\n"
              "\"Expand\"=hex(2):25,54,45,4d,50,25\n"
              "\"Number\"=dword:8000002a\n"
              "; Empty = \n"
              "\"Empty\"=hex(1):\n"
              "\"Bytes\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
              "  ab,ab,ab,ab,ab,ab,ab,ab,ab\n");
}

TEST_F(RegistryFile, AFileWrittenByHandIsRead) {
    WriteText(File(), "REGEDIT4\r\n"
                      "\r\n"
                      "; the game folder\r\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brindlecrest\\Velkaro]\r\n"
                      "\"CarmageddonPath\"=\"C:\\\\Games\\\\Carma2\"\r\n"
                      "@=\"default\"\r\n"
                      "\"Count\" = dword:2a\r\n"
                      "\"Long\"=hex(2):25,53,79,73,\\\r\n"
                      "  74,65,6d,25,00\r\n"
                      "\r\n"
                      "[HKEY_CURRENT_USER\\Other]\r\n"
                      "\"Kept\"=hex:01\r\n");
    const std::string key = "Software\\Brindlecrest\\Velkaro";
    EXPECT_EQ(GetRawValue(key, "CarmageddonPath"),
              (RawValue{RegSz, std::string("C:\\Games\\Carma2\0", 16)}));
    EXPECT_EQ(GetRawValue(key, ""), (RawValue{RegSz, std::string("default\0", 8)}));
    EXPECT_EQ(GetRawValue(key, "count"), (RawValue{RegDword, std::string("\x2A\0\0\0", 4)}));
    EXPECT_EQ(GetRawValue(key, "Long"), (RawValue{RegExpandSz, std::string("%System%\0", 9)}));
    RegistryKey parent = 0; // a key above a key in the file is there too
    EXPECT_EQ(OpenRegistryKey(HKeyLocalMachine, "Software\\Brindlecrest", 0, KeyQueryValue, parent),
              RegistrySuccess);
    CloseRegistryKey(parent);

    // A change keeps every other key and value.
    ASSERT_EQ(PutRawValue(key, "CarmageddonPath", {RegSz, "D:\\G"}), RegistrySuccess);
    EXPECT_EQ(GetRawValue(key, "Long"), (RawValue{RegExpandSz, std::string("%System%\0", 9)}));
    EXPECT_NE(ReadText(File()).find("[HKEY_CURRENT_USER\\Other]\n\"Kept\"=hex:01\n"),
              std::string::npos);
}

TEST_F(RegistryFile, AWriteKeepsTheCommentsOfAFileWrittenByHand) {
    WriteText(File(), "; about this file\n"
                      "REGEDIT4\n"
                      "; above the game's key\n"
                      "[HKEY_LOCAL_MACHINE\\Software\\Game]\n"
                      "; the folder, set by hand\n"
                      "\"Path\"=\"C:\\\\Game\"\n"
                      "\n"
                      "; at the end\n");
    const std::string key = "Software\\Brindlecrest\\Velkaro";
    ASSERT_EQ(PutRawValue(key, "CarmageddonPath", {RegSz, "D:\\G"}), RegistrySuccess);
    // Written again, our own comment above the value is not taken for the user's.
    ASSERT_EQ(PutRawValue(key, "CarmageddonPath", {RegSz, "D:\\H"}), RegistrySuccess);
    ASSERT_EQ(PutRawValue("Software\\Game", "Path", {RegSz, std::string("E:\\Game\0", 8)}),
              RegistrySuccess);

    EXPECT_EQ(ReadText(File()), "; about this file\n"
                                "REGEDIT4\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\Software]\n"
                                "\n"
                                "; above the game's key\n"
                                "[HKEY_LOCAL_MACHINE\\Software\\Game]\n"
                                "; the folder, set by hand\n"
                                "\"Path\"=\"E:\\\\Game\"\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\Software\\Brindlecrest]\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\Software\\Brindlecrest\\Velkaro]\n"
                                "; CarmageddonPath = D:\\H\n"
                                "\"CarmageddonPath\"=hex(1):44,3a,5c,48\n"
                                "\n"
                                "; at the end\n");
}

// Each key and value is found by a lookup, not by a walk through the others.
TEST_F(RegistryFile, AFileOfManyKeysAndValuesIsReadWhole) {
    std::string text = "REGEDIT4\n";
    for (int i = 0; i < 20000; ++i)
        text += "[HKEY_LOCAL_MACHINE\\Many\\K" + std::to_string(i) +
                "]\n\"V\"=dword:" + std::to_string(i % 10) + "\n";
    text += "[HKEY_LOCAL_MACHINE\\Wide]\n";
    for (int i = 0; i < 20000; ++i)
        text += "\"V" + std::to_string(i) + "\"=\"x\"\n";
    WriteText(File(), text);
    EXPECT_EQ(GetRawValue("Many\\k19999", "v"), (RawValue{RegDword, std::string("\x09\0\0\0", 4)}));
    EXPECT_EQ(GetRawValue("Wide", "v19999"), (RawValue{RegSz, std::string("x\0", 2)}));
    ASSERT_EQ(PutRawValue("Wide", "V0", {RegSz, "y"}), RegistrySuccess);
    EXPECT_EQ(GetRawValue("Many\\K0", "V"), (RawValue{RegDword, std::string(4, '\0')}));
}

TEST_F(RegistryFile, AFileThatCannotBeParsedHoldsNoKeysAndIsNeverWrittenOver) {
    const char* unusable[] = {
        "garbage\n",
        "REGEDIT4\n\"V\"=\"value before any key\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=hex:zz\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=\"unterminated\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=\"unknown \\q escape\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=dword:123456789\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=-\n",
        "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\A]\n",
        "REGEDIT4\n[Software\\A]\n",
    };
    for (const char* text : unusable) {
        WriteText(File(), text);
        RegistryKey key = 0;
        EXPECT_EQ(OpenRegistryKey(HKeyLocalMachine, "A", 0, KeyQueryValue, key),
                  RegistryFileNotFound)
            << text;
        EXPECT_EQ(CreateRegistryKey(HKeyLocalMachine, "B", key), RegistryBadDatabase) << text;
        EXPECT_EQ(DeleteRegistryTree(HKeyLocalMachine, "A"), RegistryBadDatabase) << text;
        EXPECT_EQ(ReadText(File()), text);
    }

    // A handle opened before the file went bad cannot write either.
    WriteText(File(), "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n");
    RegistryKey key = 0;
    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, "A", 0, KeySetValue, key), RegistrySuccess);
    WriteText(File(), "broken\n");
    EXPECT_EQ(SetRegistryValue(key, "V", RegSz, "x", 1), RegistryBadDatabase);
    CloseRegistryKey(key);
    EXPECT_EQ(ReadText(File()), "broken\n");

    // Nor can anything be written when a folder stands where the file should be.
    fs::remove(File());
    fs::create_directories(File());
    EXPECT_EQ(CreateRegistryKey(HKeyLocalMachine, "B", key), RegistryBadDatabase);
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(RegistryFile, AWriteThatFailsLeavesTheFileWhole) {
    ASSERT_EQ(PutRawValue("Software\\A", "V", {RegSz, "kept"}), RegistrySuccess);
    const std::string before = ReadText(File());

    // The child may write no file larger than the one there now.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{before.size(), before.size()};
        setrlimit(RLIMIT_FSIZE, &limit);
        const RegistryStatus status =
            PutRawValue("Software\\A", "W", {RegSz, std::string(500, 'x')});
        _exit(status == RegistryIoFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadText(File()), before);
    // Beside the file only the lock file that writers share.
    for (const auto& entry : fs::directory_iterator(File().parent_path())) {
        if (entry.path() != File().string() + ".lock")
            EXPECT_EQ(entry.path(), File()) << "left behind: " << entry.path();
    }
}

} // namespace
