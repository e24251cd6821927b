#include "platform/file_services.h"
#include "platform/posix_path.h"
#include "platform/replace_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::TempFolder;

class PosixPathTest : public ::testing::Test {
protected:
    std::string Resolved(const std::string& relative) const {
        return platform::ResolvePosixPath(folder.GamePath() + relative);
    }
    std::string Real(const std::string& relative) const { return folder.Path(relative).string(); }

    TempFolder folder;
};

TEST_F(PosixPathTest, ResolvesEachNameWithoutRegardToCase) {
    folder.Write("Game/DATA/SaveDgames.ars", "x");
    std::filesystem::create_directories(folder.Path("Game/data2"));
    const std::pair<std::string, std::string> cases[] = {
        {"game\\data\\savedgames.ars", "Game/DATA/SaveDgames.ars"},
        {"GAME\\\\Data\\\\SAVEDGAMES.ARS", "Game/DATA/SaveDgames.ars"},
        // Names that do not exist keep their spelling inside the folders found.
        {"game\\data\\savedgames.old", "Game/DATA/savedgames.old"},
        {"game\\Missing\\Sub\\File.TXT", "Game/Missing/Sub/File.TXT"},
        {"GAME\\DATA2", "Game/data2"},
        {"game\\data\\", "Game/DATA/"},
    };
    for (const auto& [path, real] : cases)
        EXPECT_EQ(Resolved(path), Real(real)) << path;
}

TEST_F(PosixPathTest, TheExactSpellingWinsAndTheChoiceIsStable) {
    folder.Write("data/file.txt", "lower");
    folder.Write("DATA/FILE.TXT", "upper");
    folder.Write("Data/File.txt", "mixed");
    EXPECT_EQ(Resolved("data\\file.txt"), Real("data/file.txt"));
    EXPECT_EQ(Resolved("DATA\\FILE.TXT"), Real("DATA/FILE.TXT"));
    // No exact match: the first spelling in byte order, whatever the folder's order.
    EXPECT_EQ(Resolved("dAtA\\fIlE.TxT"), Real("DATA/FILE.TXT"));
}

TEST_F(PosixPathTest, DotFilesAreHidden) {
    folder.Write(".carma2.exe", "x");
    EXPECT_FALSE(platform::SystemFileServices().IsPlainFile(folder.GamePath() + ".carma2.exe"));
    EXPECT_FALSE(platform::SystemFileServices().IsPlainFile(folder.GamePath() + ".CARMA2.EXE"));
}

// A run that ended while it wrote leaves temporary files beside a file of the held
// folder; they go at the first replacement of that file. The folder is looked through
// once for each file while it stays held, also when the same folder is held again (at
// each load), so one left later waits for the next run.
TEST_F(PosixPathTest, TemporariesLeftInTheHeldFolderGoAtTheFirstReplacementOfTheirFile) {
    platform::FileServices& files = platform::SystemFileServices();
    const std::string data = folder.GamePath() + "data";
    const auto leave = [&](const std::string& name) {
        folder.Write("data/" + name, "left");
        std::filesystem::last_write_time(folder.Path("data/" + name),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(1));
    };
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("data")))
            found.insert(entry.path().filename().string());
        return found;
    };
    const auto replace = [&](const std::string& name) {
        return platform::ReplaceFileContent(files, data + "\\" + name, "new").Ok();
    };
    folder.Write("data/savedgames.ars", "old");
    leave("savedgames.ars.0123456789abcdef.tmp");
    leave("savedgames.old.0123456789abcdef.tmp");
    ASSERT_TRUE(files.HoldFolder(data));

    ASSERT_TRUE(replace("savedgames.ars"));
    EXPECT_EQ(names(),
              (std::set<std::string>{"savedgames.ars", "savedgames.old.0123456789abcdef.tmp"}));
    ASSERT_TRUE(replace("savedgames.old"));
    EXPECT_EQ(names(), (std::set<std::string>{"savedgames.ars", "savedgames.old"}));

    const std::string later = "savedgames.ars.fedcba9876543210.tmp";
    leave(later);
    ASSERT_TRUE(replace("savedgames.ars"));
    ASSERT_TRUE(files.HoldFolder(data));
    ASSERT_TRUE(replace("savedgames.ars"));
    EXPECT_TRUE(folder.Exists("data/" + later));

    // Another folder held in between: this one is looked through anew.
    TempFolder other;
    other.Write("data/Opponent.txt", "");
    ASSERT_TRUE(files.HoldFolder(other.GamePath() + "data"));
    ASSERT_TRUE(files.HoldFolder(data));
    ASSERT_TRUE(replace("savedgames.ars"));
    EXPECT_EQ(names(), (std::set<std::string>{"savedgames.ars", "savedgames.old"}));
}

// Root may replace any file, so the check runs as an unprivileged user.
TEST_F(PosixPathTest, ARenameDoesNotReplaceAReadOnlyFile) {
    constexpr uid_t nobody = 65534;
    folder.Write("data/savedgames.ars", "protected");
    folder.Write("data/savedgames.ars.new", "replacement");
    ASSERT_EQ(::chmod(Real("data/savedgames.ars").c_str(), 0444), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const char* path : {"data", "data/savedgames.ars", "data/savedgames.ars.new"})
            ASSERT_EQ(::chown(Real(path).c_str(), nobody, nobody), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        const bool renamed = platform::SystemFileServices()
                                 .RenameOver(folder.GamePath() + "data\\savedgames.ars.new",
                                             folder.GamePath() + "data\\savedgames.ars")
                                 .Ok();
        ::_exit(renamed ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read("data/savedgames.ars"), "protected");
}

} // namespace
