// A game folder is outside input: whatever stands at a name we write (a link to a
// file of the user's, a dangling link, a FIFO, a device), no write goes through it and
// no open hangs on it.
#include "platform/file_lock.h"
#include "platform/file_services.h"
#include "platform/replace_file.h"
#include "platform/settings_file.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::OpenMode;
using testing_support::TempFolder;

// The processor time a read in a child may take: far more than reading 1 MiB takes,
// under the sanitizers too, and far less than reading the rest of a huge file.
constexpr rlim_t ProcessorSeconds = 10;

class HostileFilesTest : public ::testing::Test {
protected:
    std::string GamePath(const std::string& name) const { return folder.GamePath() + name; }
    void Link(const std::string& name, const std::filesystem::path& to) const {
        std::filesystem::create_symlink(to, folder.Path(name));
    }
    bool IsLink(const std::string& name) const {
        return std::filesystem::is_symlink(folder.Path(name));
    }
    mode_t ModeOf(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(::lstat(folder.Path(name).c_str(), &st), 0) << name;
        return st.st_mode & 07777;
    }

    platform::FileServices& files = platform::SystemFileServices();
    TempFolder folder;
    TempFolder users; // the user's own files, which links in the game folder point at
};

TEST_F(HostileFilesTest, AReplacementReplacesALinkAndLeavesWhatItPointsAt) {
    const std::string precious = "the user's own file\n";
    users.Write("bashrc", precious);
    Link("to-existing", users.Path("bashrc"));
    Link("dangling", users.Path("never-there"));
    for (const char* name : {"to-existing", "dangling"}) {
        ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath(name), "backup bytes")) << name;
        EXPECT_FALSE(IsLink(name)) << name;
        EXPECT_EQ(folder.Read(name), "backup bytes") << name;
    }
    EXPECT_EQ(users.Read("bashrc"), precious);
    EXPECT_FALSE(users.Exists("never-there"));
}

TEST_F(HostileFilesTest, AFileCreatedNewNeverGoesThroughALink) {
    Link("planted.tmp", users.Path("created-elsewhere"));
    auto created = files.CreateNew(GamePath("planted.tmp"), platform::NewFileAccess::Replacing(""));
    EXPECT_FALSE(created);
    EXPECT_FALSE(users.Exists("created-elsewhere"));
}

TEST_F(HostileFilesTest, OddFilesAreRefusedWithoutWaiting) {
    users.Write("target", "target bytes");
    Link("link", users.Path("target"));
    Link("zero", "/dev/zero");
    ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(folder.Path("folder"));
    struct Case {
        const char* name;
        OpenMode mode;
        bool opens;
    };
    const Case cases[] = {
        {"link", OpenMode::ReadOnly, true}, // a link is read through, never written through
        {"link", OpenMode::ReadWrite, false}, {"link", OpenMode::ReadWriteCreate, false},
        {"zero", OpenMode::ReadOnly, false},  {"zero", OpenMode::ReadWrite, false},
        {"fifo", OpenMode::ReadOnly, false}, // would block for ever waiting for a writer
        {"fifo", OpenMode::ReadWrite, false}, {"folder", OpenMode::ReadWriteCreate, false},
    };
    for (const Case& c : cases) {
        auto file = files.Open(GamePath(c.name), c.mode);
        EXPECT_EQ(static_cast<bool>(file), c.opens) << c.name << static_cast<int>(c.mode);
        if (!file) {
            EXPECT_FALSE(file.status().Reason().empty()) << c.name;
        }
    }
    std::string content;
    EXPECT_FALSE(files.ReadWholeFile(GamePath("zero"), content));
    EXPECT_FALSE(files.ReadWholeFile(GamePath("fifo"), content));
    EXPECT_EQ(users.Read("target"), "target bytes");
}

// A file read whole that is huge, sparse or endless costs its first 1 MiB
// (1,048,576 bytes) and no more: the read runs in a child under limits of time and
// memory far below what reading the rest would take.
TEST_F(HostileFilesTest, AHugeOrEndlessFileIsReadWholeOnlyToTheBound) {
    const std::string start = "the first bytes";
    {
        std::ofstream out(folder.Path("sparse"), std::ios::binary);
        out << start;
    }
    std::filesystem::resize_file(folder.Path("sparse"), 2ull << 30);
    Link("endless", "/proc/self/pagemap");
    for (const char* name : {"sparse", "endless"}) {
        const int code = testing_support::ExitCodeWithinLimits(ProcessorSeconds, 256ull << 20, [&] {
            std::string content;
            const platform::Status read = files.ReadWholeFile(GamePath(name), content);
            if (read.Kind() != platform::FailureKind::TooLarge || content.size() != 1048576)
                return 1;
            const bool sparse = name == std::string("sparse");
            return !sparse || (content.compare(0, start.size(), start) == 0 &&
                               content.find_first_not_of('\0', start.size()) == std::string::npos)
                       ? 0
                       : 3;
        });
        EXPECT_EQ(code, 0)
            << name
            << " (1: not told apart, 3: wrong first bytes; -1: stopped by the time limit, "
               "125: an allocation refused by the memory limit)";
    }
}

// The settings file the same: up to 1 MiB it is read and written; a longer one gives
// no value and is never written over, and no write makes it longer.
TEST_F(HostileFilesTest, ASettingsFileLongerThanTheBoundGivesNoValue) {
    const std::string start = "[INFO]\r\nCarmageddonPath=D:\\x\r\n";
    const std::string bound = start + std::string(1048576 - start.size() - 2, ';') + "\r\n";
    folder.Write("bound.ini", bound);
    const std::string file = GamePath("bound.ini");
    char value[128] = {};
    EXPECT_EQ(platform::ReadSettingsString("INFO", "CarmageddonPath", "", value, 128, file), 4u);
    EXPECT_STREQ(value, "D:\\x");
    EXPECT_TRUE(platform::WriteSettingsString("INFO", "CarmageddonPath", "D:\\y", file));
    EXPECT_FALSE(platform::WriteSettingsString("INFO", "CarmageddonPath", "D:\\yz", file));
    EXPECT_EQ(folder.Read("bound.ini").substr(0, start.size() + 1),
              "[INFO]\r\nCarmageddonPath=D:\\y\r\n;");
    EXPECT_EQ(folder.Read("bound.ini").size(), 1048576u);

    folder.Write("past.ini", bound + ";");
    folder.Write("sparse.ini", start);
    std::filesystem::resize_file(folder.Path("sparse.ini"), 2ull << 30);
    Link("endless.ini", "/proc/self/pagemap");
    for (const char* name : {"past.ini", "sparse.ini", "endless.ini"}) {
        const std::string path = GamePath(name);
        const int code = testing_support::ExitCodeWithinLimits(ProcessorSeconds, 256ull << 20, [&] {
            char read[128] = {};
            const std::uint32_t got =
                platform::ReadSettingsString("INFO", "CarmageddonPath", "none", read, 128, path);
            if (got != 4 || std::string(read) != "none")
                return 1;
            return platform::WriteSettingsString("INFO", "CarmageddonPath", "D:\\z", path) ? 3 : 0;
        });
        EXPECT_EQ(code, 0) << name
                           << " (1: a value read, 3: written; -1: stopped by the time limit, 125: "
                              "an allocation refused by the memory limit)";
    }
    EXPECT_TRUE(folder.Read("past.ini") == bound + ";"); // too long to print
    EXPECT_EQ(std::filesystem::file_size(folder.Path("sparse.ini")), 2ull << 30);
    EXPECT_TRUE(IsLink("endless.ini"));
}

// The settings file is read line by line: a million empty lines cost no memory of
// their own.
TEST_F(HostileFilesTest, EmptyLinesCostASettingsFileNoMemory) {
    folder.Write("lines.ini", "[INFO]\r\nCarmageddonPath=D:\\x\r\n" + std::string(1000000, '\n'));
    const std::string file = GamePath("lines.ini");
    const int code = testing_support::ExitCodeWithinLimits(ProcessorSeconds, 16ull << 20, [&] {
        char value[128] = {};
        if (platform::ReadSettingsString("INFO", "CarmageddonPath", "", value, 128, file) != 4)
            return 1;
        return platform::WriteSettingsString("INFO", "CarmageddonPath", "D:\\y", file) ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: not read, 3: not written; -1: stopped by the time limit, 125: an "
                          "allocation refused by the memory limit";
    EXPECT_TRUE(folder.Read("lines.ini") == "[INFO]\r\nCarmageddonPath=D:\\y\r\n");
}

// A lock file that is no regular file is never opened through, and the failure says
// what stands at the lock file's own name.
TEST_F(HostileFilesTest, ALockFileIsNeverOpenedThroughALinkNorAFifo) {
    users.Write("target", "target bytes");
    Link("link.lock", users.Path("target"));
    ASSERT_EQ(::mkfifo(folder.Path("fifo.lock").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path("folder.lock"));
    const std::pair<std::string, std::string> cases[] = {
        {"link", " is a symbolic link; it is not opened through."},
        {"fifo", " is not a regular file (a device, a FIFO or a socket)."},
        {"folder", " is a folder."},
    };
    for (const auto& [name, what] : cases) {
        auto lock = platform::LockBeside(GamePath(name));
        EXPECT_FALSE(lock) << name;
        EXPECT_EQ(lock.status().Reason(), "The lock file " + GamePath(name + ".lock") + what);
    }
    EXPECT_EQ(users.Read("target"), "target bytes");
}

TEST_F(HostileFilesTest, AReplacementKeepsTheModeAndOwnerUnlessGivenAMode) {
    folder.Write("kept", "old");
    ASSERT_EQ(::chmod(folder.Path("kept").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(folder.Path("kept").c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("kept"), "new"));
    EXPECT_EQ(ModeOf("kept"), 0640u);
    if (root) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.Path("kept").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }

    folder.Write("private", "old");
    ASSERT_EQ(::chmod(folder.Path("private").c_str(), 0644), 0);
    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("private"), "new",
                                             platform::NewFileAccess::Exactly(0600)));
    EXPECT_EQ(ModeOf("private"), 0600u);

    const mode_t mask = ::umask(022);
    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("fresh"), "new"));
    ::umask(mask);
    EXPECT_EQ(ModeOf("fresh"), 0644u);
}

} // namespace
