// A game folder is outside input (players share saved-game packs): links planted in
// it, a saved-game file that is a link, read-only, a FIFO, a device or a huge sparse
// file. No write goes through a link, nothing hangs or runs out of memory, and the
// load and the writes still do their work or say why not.
#include "store/load_saved_games.h"
#include "store/saved_game_writes.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
// Used below as a file size limit of one record.
constexpr std::size_t RecordSize = store::layout::RecordSize;

// A load in a child that may neither hang (an alarm ends it) nor grow past a few
// hundred megabytes of address space; its exit code carries what `check` found.
int LoadInBoundedChild(store::modStructure& state, const std::function<bool()>& check) {
    // The alarm ends a load blocked in an open or a read after 20 seconds, so the child does not
    // exit normally and cannot report success.
    return ExitCodeOfChild([&] {
        ::alarm(20);
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer reserves terabytes of address space
        // 256u << 20 is 268435456 bytes, the soft and hard limit alike, so the child cannot raise
        // it again; a load that tries to hold a file of endless or huge size fails its allocation
        // instead of exhausting memory.
        const rlimit memory{256u << 20, 256u << 20};
        // A limit that cannot be set is reported as SetupFailed, not tested unbounded.
        if (::setrlimit(RLIMIT_AS, &memory) != 0)
            return SetupFailed;
#endif
        store::LoadSavedGames(state);
        return check() ? ReportedSuccess : ReportedFailure;
    });
}

// Each test starts with a file of the user's outside the game folder and a list of three opponents
// in it; links planted in the game folder point at that file or at a name that does not exist.
class HostileGameFolderTest : public GameFolderTest {
protected:
    HostileGameFolderTest() {
        users.Write("bashrc", Precious);
        folder.Write(OpponentPath, NumberedOpponentList(3));
    }

    void Link(const std::string& name, const fs::path& to) const {
        fs::create_symlink(to, folder.Path(name));
    }
    // The name that does not exist must still not exist, so nothing was created through a dangling
    // link.
    void ExpectUsersFilesUntouched() const {
        EXPECT_EQ(users.Read("bashrc"), Precious);
        EXPECT_FALSE(users.Exists("never-there"));
    }

    const std::string Precious = "the user's own file\n";
    TempFolder users; // files of the user's that links in the game folder point at
    const store::SavedGameRecord edited = RandomRecord(4711);
};

TEST_F(HostileGameFolderTest, LinksBesideTheFileAreReplacedOrLeftNeverWrittenThrough) {
    struct Case {
        const char* name;
        bool dangling;
    };
    const Case cases[] = {
        {"data/savedgames.old", false},     {"data/savedgames.old", true},
        {"data/savedgames.ars.new", false}, {"data/savedgames.ars.new", true},
        {"data/savedgames.ars.tmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.dangling ? ", dangling" : ""));
        // The whole data folder is removed so each case starts without the previous case's link or
        // files.
        fs::remove_all(folder.Path("data"));
        const auto records = RandomRecords(5);
        WriteSavedGames(records);
        folder.Write(OpponentPath, NumberedOpponentList(3));
        // Planted after the saved games are written, so the load and the writes below are the
        // first to meet the link.
        Link(c.name, users.Path(c.dangling ? "never-there" : "bashrc"));

        store::LoadSavedGames(state);
        EXPECT_EQ(state.SavedGameCount, 5);
        // The load's backup must hold the original bytes, whether the link sat at a name it writes
        // or not.
        EXPECT_EQ(folder.Read(BackupPath), SavedGamesFileBytes(records));
        ASSERT_TRUE(store::AppendSavedGame(state, edited));
        store::LoadSavedGames(state);
        ASSERT_TRUE(store::RemoveSavedGame(state, 1));
        store::LoadSavedGames(state);
        ASSERT_TRUE(store::WriteSavedGame(state, 1, edited));

        // Records r1..r5: the append gives r1..r5,e, removing slot 1 gives r2..r5,e, and writing
        // slot 1 gives e,r3,r4,r5,e.
        auto expected = records;
        expected.push_back(edited);
        expected.erase(expected.begin());
        expected[0] = edited;
        EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected));
        EXPECT_FALSE(fs::is_symlink(folder.Path(SavedGamesPath)));
        ExpectUsersFilesUntouched();
    }
}

TEST_F(HostileGameFolderTest, ASavedGamesFileThatIsALinkIsReadButNeverWritten) {
    const auto records = RandomRecords(3);
    users.Write("elsewhere.ars", SavedGamesFileBytes(records));
    Link(SavedGamesPath, users.Path("elsewhere.ars"));

    store::LoadSavedGames(state);
    ASSERT_EQ(state.SavedGameCount, 3);
    // Slot 3 holds the third record, so slots count from 1.
    EXPECT_EQ(state.SavedGames[3], records[2]);
    // All three writes come from the one load, in order; each must fail and name the link as the
    // reason.
    const store::WriteResult writes[] = {
        store::WriteSavedGame(state, 1, edited),
        store::AppendSavedGame(state, edited),
        store::RemoveSavedGame(state, 1),
    };
    for (const store::WriteResult& write : writes) {
        EXPECT_FALSE(write);
        EXPECT_NE(write.status.Reason().find("link"), std::string::npos) << write.status.Reason();
    }
    EXPECT_TRUE(fs::is_symlink(folder.Path(SavedGamesPath)));
    EXPECT_EQ(users.Read("elsewhere.ars"), SavedGamesFileBytes(records));
}

TEST_F(HostileGameFolderTest, AReadOnlySavedGamesFileIsLoadedAndItsWritesSayWhyNot) {
    const auto records = RandomRecords(4);
    const std::string bytes = WriteSavedGames(records);
    // The folder is left writable by everyone, so only the file's own mode stands in the writes'
    // way.
    ASSERT_TRUE(Protect(folder.Path(SavedGamesPath).string(), 0444, false));
    ASSERT_TRUE(Protect(folder.Path("data").string(), 0777, false));
    // Root may write any file: the load and the writes run as nobody.
    const int result = ExitCodeOfChild([&] {
        // The group is dropped before the user, since once the user is nobody the process can no
        // longer change its group.
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            return SetupFailed;
        store::LoadSavedGames(state);
        if (state.SavedGameCount != 4)
            return ReportedFailure;
        for (const store::WriteResult& write :
             {store::WriteSavedGame(state, 1, edited), store::AppendSavedGame(state, edited),
              store::RemoveSavedGame(state, 1)}) {
            // Each write must fail, must not claim the file changed since the load, and must give
            // a reason.
            if (write || write.fileChanged || write.status.Reason().empty())
                return ReportedFailure;
        }
        return ReportedSuccess;
    });
    EXPECT_EQ(result, ReportedSuccess);
    EXPECT_EQ(SavedGamesOnDisk(), bytes);
}

TEST_F(HostileGameFolderTest, OddFilesCountAsFilesThatCannotBeOpened) {
    struct Case {
        const char* name;
        const char* path;
        bool fifo; // else a link to /dev/zero
    };
    const Case cases[] = {
        {"saved games a FIFO", SavedGamesPath, true},
        {"saved games /dev/zero", SavedGamesPath, false},
        {"opponents a FIFO", OpponentPath, true},
        {"opponents /dev/zero", OpponentPath, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path("data"));
        const auto records = RandomRecords(2);
        WriteSavedGames(records);
        folder.Write(OpponentPath, NumberedOpponentList(3));
        fs::remove(folder.Path(c.path));
        if (c.fifo) {
            // Opening a FIFO for reading waits for a writer that never comes; the alarm in
            // LoadInBoundedChild ends a load that waits.
            ASSERT_EQ(::mkfifo(folder.Path(c.path).c_str(), 0600), 0);
        } else {
            // Reading /dev/zero never reaches an end; the address space limit ends a load that
            // keeps reading it.
            Link(c.path, "/dev/zero");
        }
        const bool savedGamesOdd = std::string(c.path) == SavedGamesPath;

        // An odd saved-game file loads no saved game while the opponents load as usual; an odd
        // opponent list loads no opponent while both saved games load.
        const int result = LoadInBoundedChild(state, [&] {
            return state.SavedGameCount == (savedGamesOdd ? 0 : 2) &&
                   (savedGamesOdd ? state.LastOpponent == 2 : state.Opponents.empty());
        });
        EXPECT_EQ(result, ReportedSuccess);
        // A backup is made only when the saved-game file was a plain file that could be read.
        EXPECT_EQ(folder.Exists(BackupPath), !savedGamesOdd);
    }
}

TEST_F(HostileGameFolderTest, AHugeSparseFileIsLoadedInLittleMemoryAndBackedUpAsSparse) {
    // 64 << 30 is 68719476736 bytes, all of it a hole made by resize_file.
    const std::uint64_t huge = std::uint64_t{64} << 30;
    folder.Write(SavedGamesPath, "");
    fs::resize_file(folder.Path(SavedGamesPath), huge);

    // The load stops at MaxSavedGames records, every one of them zero bytes, so slot 1 equals a
    // default record.
    const int result = LoadInBoundedChild(state, [&] {
        return state.SavedGameCount == store::MaxSavedGames &&
               state.SavedGames[1] == store::SavedGameRecord();
    });
    EXPECT_EQ(result, ReportedSuccess);
    // The backup keeps the holes: the whole size, next to no blocks.
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path(BackupPath).c_str(), &st), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(st.st_size), huge);
    // st_blocks counts 512-byte units, so under 1 MiB is held on disk for a 64 GiB backup.
    EXPECT_LT(static_cast<std::uint64_t>(st.st_blocks) * 512, std::uint64_t{1} << 20);
}

TEST_F(HostileGameFolderTest, ABackupThatDoesNotFitLeavesNoBackupBehind) {
    WriteSavedGames(RandomRecords(5));
    for (bool earlierBackup : {false, true}) {
        SCOPED_TRACE(earlierBackup ? "earlier backup kept" : "no backup before");
        if (earlierBackup)
            folder.Write(BackupPath, "an earlier backup");
        // No file in the child may grow past one record, so the backup of five records cannot be
        // written, yet the load must still give all five.
        const int result = WriteWithFileSizeLimit(RecordSize, [&] {
            store::LoadSavedGames(state);
            return state.SavedGameCount == 5;
        });
        EXPECT_EQ(result, ReportedSuccess);
        EXPECT_EQ(folder.Exists(BackupPath), earlierBackup);
        if (earlierBackup) {
            EXPECT_EQ(folder.Read(BackupPath), "an earlier backup");
        }
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path("data")))
            names.insert(entry.path().filename().string());
        // savedgames.old is dropped from the listing, so only a leftover under any other name,
        // such as a partial temporary, fails the comparison.
        names.erase("savedgames.old");
        EXPECT_EQ(names, (std::set<std::string>{"Opponent.txt", "savedgames.ars"}));
    }
}

TEST_F(HostileGameFolderTest, TheFileKeepsItsModeOwnerAndLinksThroughCreateAndRemove) {
    const auto records = RandomRecords(4);
    WriteSavedGames(records);
    const std::string file = folder.Path(SavedGamesPath).string();
    const bool root = ::geteuid() == 0;
    // Mode 0640, and when run as root an owner of nobody, differ from what a newly made file would
    // get, so their loss after the writes would show.
    ASSERT_TRUE(::chmod(file.c_str(), 0640) == 0);
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
    }
    // A second name for the same file: creating appends in place, so both see it.
    fs::create_hard_link(folder.Path(SavedGamesPath), folder.Path("data/second-name.ars"));

    store::LoadSavedGames(state);
    ASSERT_TRUE(store::AppendSavedGame(state, edited));
    auto expected = records;
    expected.push_back(edited);
    // The second name sees the appended record only if the append wrote into the existing file.
    EXPECT_EQ(folder.Read("data/second-name.ars"), SavedGamesFileBytes(expected));

    store::LoadSavedGames(state);
    ASSERT_TRUE(store::RemoveSavedGame(state, 2));
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The removal must leave the file with its mode, and below its owner and group, as they were
    // before.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, Nobody);
        EXPECT_EQ(st.st_gid, Nobody);
    }
}

} // namespace
