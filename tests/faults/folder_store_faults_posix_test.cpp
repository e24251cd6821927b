// Faults under the two writes that remember the game folder: the registry value
// (kept natively in the registry file) and the settings file. Whatever fails, the
// write says so and the registry file still holds, readable, what it held.
#include "platform/settings_file.h"
#include "startup/Misc.h"
#include "startup/Registry.h"
#include "startup/folder_stores.h"
#include "tests/faults/child_process_posix.h"
#include "tests/platform/registry_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so a
// missing file shows up as a mismatch against the bytes expected.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in `folder` but the lock files that writers share, which stay.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Every name ending in .lock is skipped, so any other leftover beside the file, such as a
        // temporary that was never renamed, makes the comparison with a one-name set fail.
        if (entry.path().extension() != ".lock")
            names.insert(entry.path().filename().string());
    }
    return names;
}

// Writes share one starting point: SetUp saves the folder value and a second value under the same
// key, then records the registry file's bytes, so each test can check that a failed write kept
// both values and every byte.
class RegistryWriteFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Save("C:\\Old"));
        ASSERT_TRUE(startup::SaveRegistryString(platform::HKeyLocalMachine, startup::OwnRegistryKey,
                                                "Other", "kept"));
        // Taken after both saves, so `before` is the file exactly as the writes under test find
        // it.
        before = ReadText(File());
    }

    fs::path Folder() const { return sandbox.ConfigFolder() / "velkaro"; }
    fs::path File() const { return Folder() / "registry.reg"; }

    static bool Save(const std::string& folder) {
        return startup::SaveRegistryString(platform::HKeyLocalMachine, startup::OwnRegistryKey,
                                           startup::OwnRegistryValue, folder);
    }

    // The result of GetRegistryString is not looked at: a failed read leaves the value empty,
    // which then fails the comparison with the value expected.
    static std::string Read(const std::string& valueName) {
        std::string value;
        startup::GetRegistryString(platform::HKeyLocalMachine, startup::OwnRegistryKey, valueName,
                                   value);
        return value;
    }

    // The file as it was, still read as before, and nothing left beside it.
    void ExpectRegistryAsBefore() {
        EXPECT_EQ(ReadText(File()), before);
        EXPECT_EQ(Read(startup::OwnRegistryValue), "C:\\Old");
        EXPECT_EQ(Read("Other"), "kept");
        EXPECT_EQ(NamesIn(Folder()), std::set<std::string>{"registry.reg"});
    }

    RegistrySandbox sandbox{{startup::OwnRegistryKey}};
    std::string before;
};

TEST_F(RegistryWriteFaultTest, AReadOnlyRegistryFileIsLeftAsItWas) {
    // The file is made read-only in both cases; only the second makes the folder read-only as
    // well, so the write cannot fall back on writing a new file beside the old one.
    const struct {
        const char* name;
        mode_t folderMode;
        bool folderOwnedByNobody;
    } cases[] = {
        {"registry file read-only", 0755, true},
        {"its folder read-only too", 0555, false},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(Protect(File().string(), 0444, false));
        ASSERT_TRUE(Protect(Folder().string(), fault.folderMode, fault.folderOwnedByNobody));
        // The save runs as nobody in a child, so a test run as root cannot write past the modes.
        EXPECT_EQ(WriteAsNobody([] { return Save("D:\\New"); }), ReportedFailure);
        // The modes are put back before the checks so the folder can be listed and read, and so
        // the next case starts from the usual modes.
        ASSERT_TRUE(Protect(Folder().string(), 0755, false));
        ASSERT_TRUE(Protect(File().string(), 0644, false));
        ExpectRegistryAsBefore();
    }
}

TEST_F(RegistryWriteFaultTest, AWriteStoppedPartWayLeavesTheFileWhole) {
    // The new value is over 200 bytes longer than "C:\\Old", so the file it makes is larger than
    // `before`: each limit, even `before.size()`, stops the write before it ends, at the first
    // byte, after one byte, or only past the old length.
    for (std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{before.size()}}) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        EXPECT_EQ(
            WriteWithFileSizeLimit(limit, [] { return Save("D:\\New\\" + std::string(200, 'x')); }),
            ReportedFailure);
        ExpectRegistryAsBefore();
    }
}

TEST_F(RegistryWriteFaultTest, ARegistryFolderTakenAwayIsMadeAnew) {
    fs::remove_all(Folder());
    EXPECT_TRUE(Save("D:\\New"));
    EXPECT_EQ(Read(startup::OwnRegistryValue), "D:\\New");

    // A file standing where the folder was is not written over.
    fs::remove_all(Folder());
    // Puts a plain file where the folder is expected; the save must fail instead of removing it to
    // make the folder.
    std::ofstream(Folder()) << "not a folder";
    EXPECT_FALSE(Save("D:\\Newer"));
    EXPECT_EQ(ReadText(Folder()), "not a folder");
}

// The settings file starts with two sections in CRLF lines, so a write can be checked for keeping
// the section and key it does not touch.
class SettingsWriteFaultTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Write("Velkaro.ini", before); }

    std::string File() const { return folder.Path("Velkaro.ini").string(); }

    // The writer is given the game path with the file name appended, the form the tests pass to
    // WriteSettingsString, not the path File() builds.
    bool Write() const {
        return platform::WriteSettingsString(startup::SettingsSection, startup::SettingsKey,
                                             "D:\\New", folder.GamePath() + "Velkaro.ini");
    }

    TempFolder folder;
    // 49 bytes: 8 for the first section line, 24 for the key line, 9 and 8 for the other section.
    const std::string before = "[INFO]\r\nCarmageddonPath=C:\\Old\r\n[Other]\r\nKept=1\r\n";
};

TEST_F(SettingsWriteFaultTest, AReadOnlySettingsFileIsLeftAsItWas) {
    for (const mode_t folderMode : {mode_t{0755}, mode_t{0555}}) {
        SCOPED_TRACE("folder mode " + std::to_string(folderMode));
        ASSERT_TRUE(Protect(File(), 0444, false));
        // Passes true for the third argument only with mode 0755, the case in which only the
        // file's own mode is meant to stop the write.
        ASSERT_TRUE(Protect(folder.path().string(), folderMode, folderMode == 0755));
        EXPECT_EQ(WriteAsNobody([&] { return Write(); }), ReportedFailure);
        ASSERT_TRUE(Protect(folder.path().string(), 0755, false));
        EXPECT_EQ(folder.Read("Velkaro.ini"), before);
        EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"Velkaro.ini"});
    }
}

TEST_F(SettingsWriteFaultTest, AWriteStoppedPartWayIsReportedAndLeavesNoOtherFile) {
    for (std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{20}}) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        // Rewritten each time so every limit starts from the same 49 bytes.
        folder.Write("Velkaro.ini", before);
        EXPECT_EQ(WriteWithFileSizeLimit(limit, [&] { return Write(); }), ReportedFailure);
        EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"Velkaro.ini"});
    }
}

// The settings file is written beside the old one and renamed over it: a write that
// stops part-way keeps every line the file had.
TEST_F(SettingsWriteFaultTest, AWriteStoppedPartWayKeepsTheEarlierLines) {
    // With 20 bytes allowed, the new 49-byte file stops partway through its second line; the old
    // file must still read as `before`.
    EXPECT_EQ(WriteWithFileSizeLimit(20, [&] { return Write(); }), ReportedFailure);
    EXPECT_EQ(folder.Read("Velkaro.ini"), before);
}

// ---- Two writers at once, and links planted where the writes go

// Runs `first` and `second` in two children released at the same moment; the two
// exit codes (-1 for a child that did not exit normally).
std::pair<int, int> RunTogether(const std::function<bool()>& first,
                                const std::function<bool()>& second) {
    int start[2];
    if (::pipe(start) != 0)
        return {-1, -1};
    auto spawn = [&](const std::function<bool()>& write) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go;
            // read returns 0 only once every write end is closed: each child closes its own copy
            // above and the parent closes its copy after both forks. Data or an error instead
            // means the release went wrong, and the child exits with SetupFailed without writing.
            const bool released = ::read(start[0], &go, 1) == 0; // the pipe closed
            ::_exit(released ? (write() ? ReportedSuccess : ReportedFailure) : SetupFailed);
        }
        return child;
    };
    // Both children are forked before the parent closes its ends, so both are blocked on the same
    // read and are let go by one close.
    const pid_t children[2] = {spawn(first), spawn(second)};
    ::close(start[0]);
    ::close(start[1]);
    int codes[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        // A failed fork (-1), a failed wait or a child ended by a signal leaves that code at -1.
        int status = 0;
        if (children[i] > 0 && ::waitpid(children[i], &status, 0) == children[i] &&
            WIFEXITED(status))
            codes[i] = WEXITSTATUS(status);
    }
    return {codes[0], codes[1]};
}

// Plants, one at a time, a link at the file's name (to a file elsewhere, and
// dangling) and at the temporary name that earlier versions wrote first; each time
// `write` must do its job and leave what the link points at as it was.
void ExpectNoWriteThroughLinks(const fs::path& file, const fs::path& oldTemporary,
                               const std::string& content, const std::function<bool()>& write) {
    TempFolder elsewhere;
    const fs::path victim = elsewhere.Write("victim", content);
    const fs::path dangling = elsewhere.Path("not-there");
    // In the first two cases the link takes the file's own name; in the third the file stays a
    // plain file and the link sits at the temporary name.
    const std::pair<fs::path, fs::path> links[] = {
        {file, victim}, {file, dangling}, {oldTemporary, victim}};
    for (const auto& [link, target] : links) {
        SCOPED_TRACE(link.string() + " -> " + target.string());
        // The file is made anew for each case, since the previous case removed it or replaced it.
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << content;
        // When the link is the file's own name, this removes the plain file just written so the
        // link can take its place.
        fs::remove(link);
        fs::create_symlink(target, link);
        EXPECT_TRUE(write());
        EXPECT_EQ(ReadText(victim), content);
        EXPECT_FALSE(fs::exists(dangling));
        // After the write the file's name must hold a plain file, not the planted link.
        EXPECT_FALSE(fs::is_symlink(file));
        // For the first two cases this also removes the written file; the next case makes it anew.
        fs::remove(link);
    }
}

TEST_F(RegistryWriteFaultTest, TwoWritersAtOnceLoseNoUpdateThatSucceeded) {
    auto save = [](const std::string& name, const std::string& data) {
        return startup::SaveRegistryString(platform::HKeyLocalMachine, startup::OwnRegistryKey,
                                           name, data);
    };
    for (int trial = 0; trial < 300; ++trial) {
        // The value changes with each trial, so a value left by an earlier trial cannot pass for
        // this one.
        const std::string data = "D:\\Trial" + std::to_string(trial);
        const auto [first, second] =
            RunTogether([&] { return save("First", data); }, [&] { return save("Second", data); });
        ASSERT_EQ(first, ReportedSuccess) << "trial " << trial;
        ASSERT_EQ(second, ReportedSuccess) << "trial " << trial;
        // Each child writes a different value name; an update lost to the other writer shows here
        // as a value still holding the previous trial's data.
        ASSERT_EQ(Read("First"), data) << "trial " << trial;
        ASSERT_EQ(Read("Second"), data) << "trial " << trial;
    }
    EXPECT_EQ(Read(startup::OwnRegistryValue), "C:\\Old");
    EXPECT_EQ(NamesIn(Folder()), std::set<std::string>{"registry.reg"});
}

TEST_F(RegistryWriteFaultTest, ItsFileIsForTheUserAlone) {
    // SetUp's saves must already have left the file readable and writable by its owner alone; the
    // file is then opened to group and others, and the next save must narrow it again.
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    ASSERT_TRUE(Save("D:\\New"));
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RegistryWriteFaultTest, AWriteNeverGoesThroughALink) {
    ExpectNoWriteThroughLinks(
        File(), Folder() / ("registry.reg.tmp" + std::to_string(::getpid())), before,
        [] { return Save("D:\\New") && Read(startup::OwnRegistryValue) == "D:\\New"; });
}

TEST_F(SettingsWriteFaultTest, TwoWritersAtOnceLoseNoUpdateThatSucceeded) {
    auto write = [&](const std::string& key, const std::string& value) {
        return platform::WriteSettingsString(startup::SettingsSection, key, value,
                                             folder.GamePath() + "Velkaro.ini");
    };
    for (int trial = 0; trial < 300; ++trial) {
        const std::string value = "D:\\Trial" + std::to_string(trial);
        const auto [first, second] = RunTogether([&] { return write("First", value); },
                                                 [&] { return write("Second", value); });
        ASSERT_EQ(first, ReportedSuccess) << "trial " << trial;
        ASSERT_EQ(second, ReportedSuccess) << "trial " << trial;
        const std::string text = folder.Read("Velkaro.ini");
        // Looks for each whole key line with its CRLF ending, so a line cut short or merged with
        // another fails.
        ASSERT_NE(text.find("First=" + value + "\r\n"), std::string::npos) << text;
        ASSERT_NE(text.find("Second=" + value + "\r\n"), std::string::npos) << text;
    }
    EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"Velkaro.ini"});
}

TEST_F(SettingsWriteFaultTest, AWriteNeverGoesThroughALink) {
    ExpectNoWriteThroughLinks(File(), folder.Path("Velkaro.ini.new"), before, [&] {
        return Write() &&
               folder.Read("Velkaro.ini").find("CarmageddonPath=D:\\New") != std::string::npos;
    });
}

} // namespace
