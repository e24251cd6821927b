// The load on POSIX: who may read the backup, a read-only backup, and saved-game files
// that cannot be read. Root may read and write any file, so what depends on permissions
// runs in a child process that has given up root first.
#include "store/load_saved_games.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/failing_file_services.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

class ReadOnlyBackupTest : public testing_support::GameFolderTest {};

TEST_F(ReadOnlyBackupTest, IsLeftAsItWasAndTheLoadStillReadsTheSavedGames) {
    const auto records = RandomRecords(3);
    WriteSavedGames(records);
    folder.Write(testing_support::BackupPath, "kept as it was");
    const std::string saved = folder.Path(testing_support::SavedGamesPath).string();
    const std::string backup = folder.Path(testing_support::BackupPath).string();
    ASSERT_EQ(::chmod(backup.c_str(), 0444), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(saved.c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chown(backup.c_str(), Nobody, Nobody), 0);
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        store::LoadSavedGames(state);
        ::_exit(state.SavedGameCount == 3 && state.SavedGames[3] == records[2] ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read(testing_support::BackupPath), "kept as it was");
}

namespace fs = std::filesystem;

struct stat StatOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The names in the folder `path`.
std::set<std::string> NamesIn(const fs::path& path) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.insert(entry.path().filename().string());
    return names;
}

// The backup may hand no one a copy of a file they may not read: another user who may
// write the data folder links savedgames.ars to a private file of the player's, or
// plants a savedgames.old anyone may read, of other bytes or of the same.
class BackupAccessTest : public testing_support::GameFolderTest {
protected:
    BackupAccessTest() : mask(::umask(022)) {}
    ~BackupAccessTest() override { ::umask(mask); }

    const mode_t mask;
    testing_support::TempFolder users; // the player's own files, outside the game folder
};

TEST_F(BackupAccessTest, IsTheUsersOwnAndNoWiderThanTheFileItCopies) {
    const bool root = ::geteuid() == 0;
    const std::string bytes = testing_support::SavedGamesFileBytes(RandomRecords(3));
    struct Case {
        const char* what;
        mode_t fileMode;
        bool throughLink;
        const char* planted; // a backup planted first, mode 0666 and nobody's under root
        mode_t expected;
    };
    const Case cases[] = {
        {"a link to a private file", 0600, true, nullptr, 0600},
        {"a private file", 0600, false, nullptr, 0600},
        {"a file the group may read", 0640, false, nullptr, 0640},
        {"a file anyone may read", 0644, false, nullptr, 0644},
        {"a wide backup of other bytes planted first", 0600, false, "planted", 0600},
        {"a wide backup of the same bytes planted first", 0600, false, "same", 0600},
        {"a link to a private file, a wide backup planted", 0600, true, "planted", 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path("data"));
        const fs::path file = c.throughLink ? users.Write("id_private", bytes)
                                            : folder.Write(testing_support::SavedGamesPath, bytes);
        ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
        if (c.throughLink) {
            fs::create_directories(folder.Path("data"));
            fs::create_symlink(file, folder.Path(testing_support::SavedGamesPath));
        }
        const fs::path backup = folder.Path(testing_support::BackupPath);
        if (c.planted) {
            folder.Write(testing_support::BackupPath,
                         std::string(c.planted) == "same" ? bytes : "planted by another user");
            ASSERT_TRUE(testing_support::Protect(backup.string(), 0666, true));
        }

        store::LoadSavedGames(state);
        ASSERT_EQ(state.SavedGameCount, 3);
        EXPECT_EQ(folder.Read(testing_support::BackupPath), bytes);
        const struct stat made = StatOf(backup);
        EXPECT_TRUE(S_ISREG(made.st_mode));
        EXPECT_EQ(made.st_mode & 07777, c.expected);
        EXPECT_EQ(made.st_uid, ::geteuid());
        if (root) {
            EXPECT_EQ(made.st_gid, ::getegid());
        }
    }
}

// A folder that gives its new files its own group: the copy's group is not the file's,
// so its group may not read it.
TEST_F(BackupAccessTest, GetsNoGroupBitsInAFolderThatGivesItAnotherGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give the folder a group it is not in";
    WriteSavedGames(RandomRecords(2));
    const fs::path file = folder.Path(testing_support::SavedGamesPath);
    const fs::path data = folder.Path("data");
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(::chown(data.c_str(), 0, testing_support::Nobody), 0);
    ASSERT_EQ(::chmod(data.c_str(), 02775), 0);

    store::LoadSavedGames(state);
    const struct stat made = StatOf(folder.Path(testing_support::BackupPath));
    EXPECT_EQ(made.st_gid, testing_support::Nobody);
    EXPECT_EQ(made.st_mode & 07777, 0600u);
}

// A huge sparse file whose backup is already its copy is compared stretch by stretch of
// data, not byte by byte through its holes, and not copied again.
TEST_F(BackupAccessTest, AHugeSparseFileAlreadyBackedUpIsNotCopiedAgain) {
    folder.Write(testing_support::SavedGamesPath, "");
    fs::resize_file(folder.Path(testing_support::SavedGamesPath), std::uint64_t{64} << 30);
    const int result = testing_support::ExitCodeWithinLimits(10, 256u << 20, [&] {
        store::LoadSavedGames(state);
        testing_support::FailingFileServices counting(platform::SystemFileServices());
        store::LoadSavedGames(state, counting);
        return state.SavedGameCount == 254 && counting.BytesWritten() == 0 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fs::file_size(folder.Path(testing_support::BackupPath)), std::uint64_t{64} << 30);
}

// The file is there but cannot be read: the load says why, in the system's words, and
// neither writes a backup nor creates anything. Only a missing file is created.
class UnreadableSavedGamesTest : public testing_support::GameFolderTest {
protected:
    UnreadableSavedGamesTest() {
        WriteSavedGames(RandomRecords(5));
        folder.Write(testing_support::BackupPath, "an earlier backup");
    }

    void ExpectNothingWritten(const std::set<std::string>& names) const {
        EXPECT_EQ(folder.Read(testing_support::BackupPath), "an earlier backup");
        EXPECT_EQ(NamesIn(folder.Path("data")), names);
    }
};

TEST_F(UnreadableSavedGamesTest, AFileTheUserMayNotReadIsReportedWithTheSystemsReason) {
    const std::string file = folder.Path(testing_support::SavedGamesPath).string();
    const std::string bytes = SavedGamesOnDisk();
    ASSERT_TRUE(testing_support::Protect(file, 0200, true)); // the user may write it only
    ASSERT_TRUE(testing_support::Protect(folder.Path("data").string(), 0777, false));
    const std::set<std::string> names = NamesIn(folder.Path("data"));
    const int result = testing_support::WriteAsNobody([&] {
        store::LoadSavedGames(state);
        return state.SavedGamesFileRead.Kind() == platform::FailureKind::Refused &&
               state.SavedGamesFileRead.Reason() == std::strerror(EACCES) &&
               state.SavedGameCount == 0;
    });
    EXPECT_EQ(result, testing_support::ReportedSuccess);
    ExpectNothingWritten(names);
    ASSERT_TRUE(testing_support::Protect(file, 0600, false));
    EXPECT_EQ(SavedGamesOnDisk(), bytes);
}

// What stands at the name is said as such, not in the system's code for it ("No such
// device or address" for a socket).
TEST_F(UnreadableSavedGamesTest, AnOddFileIsNamedForWhatItIs) {
    const fs::path file = folder.Path(testing_support::SavedGamesPath);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a socket",
         [&] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(file.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, file.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "It is a socket, not a regular file."},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "It is a FIFO (a named pipe), not a regular file."},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", file); },
         "It is a device, not a regular file."},
        {"a folder", [&] { fs::create_directories(file / "inside"); },
         "A folder stands where the file should be."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make();
        const std::set<std::string> names = NamesIn(folder.Path("data"));
        store::LoadSavedGames(state);
        EXPECT_EQ(state.SavedGamesFileRead.Reason(), c.reason);
        EXPECT_EQ(state.SavedGameCount, 0);
        ExpectNothingWritten(names);
    }
}

} // namespace
