// Where and how the POSIX backend keeps the registry: one REGEDIT4 text file per
// user, rewritten whole through a temporary file, and never written over when it
// cannot be parsed or is longer than the 1 MiB (1,048,576 bytes) that are read of it.
// Reading and writing it cost time and memory in proportion to its length, however
// deep its keys.

#include "platform/registry.h"
#include "tests/faults/child_process_posix.h"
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

// The path below HKEY_LOCAL_MACHINE of a key `levels` levels deep: `first`, then
// `name` at every level below it.
std::string Nested(const std::string& first, int levels, const std::string& name) {
    std::string path = first;
    for (int level = 2; level <= levels; ++level)
        path += "\\" + name;
    return path;
}

std::string KeyLine(const std::string& path) {
    return "[HKEY_LOCAL_MACHINE\\" + path + "]\n";
}

const RawValue TextX{RegSz, std::string("x\0", 2)};

// Runs `body` in a child under limits of time and memory far below what the old
// costs of deep keys and huge files came to.
int WithinLimits(const std::function<int()>& body, rlim_t addedMemory = 256ull << 20) {
    return testing_support::ExitCodeWithinLimits(10, addedMemory, body);
}

constexpr const char* Outcomes = "-1: stopped by the time limit, 125: an allocation refused by "
                                 "the memory limit, other: a wrong result";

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

    // The keys above the one created exist through it, as on an import of the file.
    EXPECT_EQ(ReadText(File()),
              "REGEDIT4\n"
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
                                "; above the game's key\n"
                                "[HKEY_LOCAL_MACHINE\\Software\\Game]\n"
                                "; the folder, set by hand\n"
                                "\"Path\"=\"E:\\\\Game\"\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\Software\\Brindlecrest\\Velkaro]\n"
                                "; CarmageddonPath = D:\\H\n"
                                "\"CarmageddonPath\"=hex(1):44,3a,5c,48\n"
                                "\n"
                                "; at the end\n");
}

// Each key and value is found by a lookup, not by a walk through the others. (The
// file stays below the 1 MiB that are read of it.)
TEST_F(RegistryFile, AFileOfManyKeysAndValuesIsReadWhole) {
    std::string text = "REGEDIT4\n";
    for (int i = 0; i < 15000; ++i)
        text += "[HKEY_LOCAL_MACHINE\\Many\\K" + std::to_string(i) +
                "]\n\"V\"=dword:" + std::to_string(i % 10) + "\n";
    text += "[HKEY_LOCAL_MACHINE\\Wide]\n";
    for (int i = 0; i < 15000; ++i)
        text += "\"V" + std::to_string(i) + "\"=\"x\"\n";
    ASSERT_LT(text.size(), 1u << 20);
    WriteText(File(), text);
    EXPECT_EQ(GetRawValue("Many\\k14999", "v"), (RawValue{RegDword, std::string("\x09\0\0\0", 4)}));
    EXPECT_EQ(GetRawValue("Wide", "v14999"), (RawValue{RegSz, std::string("x\0", 2)}));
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

TEST_F(RegistryFile, KeysDeeperThanWindowsKeepsAreRefused) {
    const std::string deepest = Nested("D", 512, "d");
    const std::string tooDeep = deepest + "\\d";
    RegistryKey key = 0;
    ASSERT_EQ(CreateRegistryKey(HKeyLocalMachine, deepest, key), RegistrySuccess);
    EXPECT_EQ(CreateRegistryKey(key, "d", key), RegistryInvalidParameter);
    EXPECT_EQ(CreateRegistryKey(HKeyLocalMachine, tooDeep, key), RegistryInvalidParameter);
    EXPECT_EQ(OpenRegistryKey(HKeyLocalMachine, tooDeep, 0, KeyQueryValue, key),
              RegistryInvalidParameter);
    EXPECT_EQ(DeleteRegistryTree(HKeyLocalMachine, tooDeep), RegistryInvalidParameter);

    // A file that names one holds no keys and is never written over.
    const std::string start = "REGEDIT4\n" + KeyLine("A") + "\"V\"=\"x\"\n";
    WriteText(File(), start + KeyLine(tooDeep));
    EXPECT_FALSE(GetRawValue("A", "V").has_value());
    EXPECT_EQ(PutRawValue("A", "W", TextX), RegistryBadDatabase);
    EXPECT_EQ(ReadText(File()), start + KeyLine(tooDeep));
    // A level less is a key like any other.
    WriteText(File(), start + KeyLine(deepest));
    EXPECT_EQ(GetRawValue("A", "V"), TextX);
    EXPECT_EQ(PutRawValue(deepest, "W", TextX), RegistrySuccess);
}

// A key is written as its own line only: the keys above it exist through it.
TEST_F(RegistryFile, AWriteAddsOnlyTheLinesItChanges) {
    const std::string deep = Nested("D", 512, "d");
    std::string expected = "REGEDIT4\n\n" + KeyLine(deep) + "\"V\"=\"x\"\n";
    WriteText(File(), expected);

    ASSERT_EQ(PutRawValue(deep, "W", {RegSz, std::string("y\0", 2)}), RegistrySuccess);
    expected += "\"W\"=\"y\"\n";
    EXPECT_EQ(ReadText(File()), expected);

    RegistryKey key = 0;
    ASSERT_EQ(CreateRegistryKey(HKeyLocalMachine, "D\\d\\New", key), RegistrySuccess);
    CloseRegistryKey(key);
    expected += "\n" + KeyLine("D\\d\\New");
    EXPECT_EQ(ReadText(File()), expected);

    // A key that exists through a key below it gets a line once it has a value.
    ASSERT_EQ(PutRawValue("D\\d", "U", {RegSz, std::string("z\0", 2)}), RegistrySuccess);
    expected += "\n" + KeyLine("D\\d") + "\"U\"=\"z\"\n";
    EXPECT_EQ(ReadText(File()), expected);

    // Removing every key below a key leaves that key, as on Windows.
    ASSERT_EQ(DeleteRegistryTree(HKeyLocalMachine, "D\\d"), RegistrySuccess);
    EXPECT_EQ(ReadText(File()), "REGEDIT4\n\n" + KeyLine("D"));
    ASSERT_EQ(OpenRegistryKey(HKeyLocalMachine, "D", 0, KeyQueryValue, key), RegistrySuccess);
    CloseRegistryKey(key);
}

// Each case runs in a child under limits far below what making every key above each
// key cost.
TEST_F(RegistryFile, DeepKeysCostInProportionToTheFile) {
    // 50 KB naming a key 25,000 levels deep: deeper than Windows keeps keys.
    const std::string tooDeep = "REGEDIT4\n" + KeyLine(Nested("a", 25000, "a")) + "\"V\"=\"x\"\n";
    WriteText(File(), tooDeep);
    EXPECT_EQ(WithinLimits([] {
                  return !GetRawValue("a", "V") &&
                                 PutRawValue("a", "W", TextX) == RegistryBadDatabase
                             ? 0
                             : 1;
              }),
              0)
        << Outcomes;
    EXPECT_TRUE(ReadText(File()) == tooDeep);

    // Seven keys 512 levels deep of names of 250 characters, 0.9 MB: read and written.
    std::vector<std::string> keys;
    std::string wide = "REGEDIT4\n";
    for (char k = 'a'; k < 'h'; ++k) {
        keys.push_back(Nested(std::string(1, k), 512, std::string(250, k)));
        wide += "\n" + KeyLine(keys.back()) + "\"V\"=\"x\"\n";
    }
    ASSERT_LT(wide.size(), 1048576u);
    WriteText(File(), wide);
    EXPECT_EQ(
        WithinLimits([&] {
            if (!(GetRawValue(keys.front(), "v") == TextX))
                return 1;
            if (PutRawValue(keys.back(), "V", {RegSz, std::string("y\0", 2)}) != RegistrySuccess)
                return 3;
            return GetRawValue(keys.back(), "V") == RawValue{RegSz, std::string("y\0", 2)} ? 0 : 4;
        }),
        0)
        << Outcomes;
    wide.replace(wide.size() - 3, 1, "y");
    EXPECT_TRUE(ReadText(File()) == wide); // too long to print
}

// The file is read line by line: a million empty lines cost no memory of their own.
TEST_F(RegistryFile, EmptyLinesCostNoMemory) {
    const std::string start = "REGEDIT4\n\n" + KeyLine("A") + "\"V\"=\"x\"\n";
    WriteText(File(), start + std::string(1000000, '\n'));
    EXPECT_EQ(WithinLimits(
                  [] {
                      if (!(GetRawValue("A", "V") == TextX))
                          return 1;
                      return PutRawValue("A", "W", TextX) == RegistrySuccess ? 0 : 3;
                  },
                  16ull << 20),
              0)
        << Outcomes;
    EXPECT_TRUE(ReadText(File()) == start + "\"W\"=\"x\"\n");
}

// A file longer than the 1 MiB that are read of it, however much longer or endless,
// holds no keys and is never written over; a write that would make it longer fails.
TEST_F(RegistryFile, AFileLongerThanTheBoundHoldsNoKeys) {
    const std::string start = "REGEDIT4\n\n" + KeyLine("A") + "\"V\"=\"x\"\n\n";
    const std::string bound = start + std::string(1048576 - start.size() - 1, ';') + "\n";
    WriteText(File(), bound);
    EXPECT_EQ(GetRawValue("A", "V"), TextX);
    EXPECT_EQ(PutRawValue("A", "V", TextX), RegistrySuccess); // the same bytes again
    EXPECT_EQ(PutRawValue("A", "W", TextX), RegistryIoFailed);
    EXPECT_TRUE(ReadText(File()) == bound);

    const std::string past = bound + ";";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"one byte more", [&] { WriteText(File(), past); }},
        {"a sparse file of 2 GB",
         [&] {
             WriteText(File(), start);
             fs::resize_file(File(), 2ull << 30);
         }},
        {"a link to a file that never ends",
         [&] {
             fs::remove(File());
             fs::create_symlink("/proc/self/pagemap", File());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const fs::file_status before = fs::symlink_status(File());
        const std::uintmax_t size = fs::is_symlink(before) ? 0 : fs::file_size(File());
        EXPECT_EQ(WithinLimits([] {
                      RegistryKey key = 0;
                      return !GetRawValue("A", "V") &&
                                     PutRawValue("A", "W", TextX) == RegistryBadDatabase &&
                                     CreateRegistryKey(HKeyLocalMachine, "B", key) ==
                                         RegistryBadDatabase
                                 ? 0
                                 : 1;
                  }),
                  0)
            << Outcomes;
        EXPECT_EQ(fs::symlink_status(File()).type(), before.type());
        if (!fs::is_symlink(before)) {
            EXPECT_EQ(fs::file_size(File()), size);
        }
    }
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
        if (entry.path() != File().string() + ".lock") {
            EXPECT_EQ(entry.path(), File()) << "left behind: " << entry.path();
        }
    }
}

// Another writer that keeps the lock: a change waits only so long and then fails as
// any write that cannot be made does, leaving the file as it was.
TEST_F(RegistryFile, AChangeGivesUpOnALockAnotherWriterKeeps) {
    ASSERT_EQ(PutRawValue("Software\\A", "V", {RegSz, "x"}), RegistrySuccess);
    const std::string before = ReadText(File());
    testing_support::OtherHolder other(File().string() + ".lock");
    ASSERT_TRUE(other.Holds());
    const int code = testing_support::WithinAlarm([] {
        return PutRawValue("Software\\A", "V", {RegSz, "y"}) == RegistryIoFailed ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: another answer; -1: stopped by the alarm (the wait did not end)";
    EXPECT_EQ(ReadText(File()), before);
}

} // namespace
