// Faults staged with POSIX means: a read-only target, and a disk that refuses to let
// a file grow past a size (RLIMIT_FSIZE), which makes a write stop part-way.
#include "tests/faults/child_process_posix.h"
#include "tests/faults/write_fault_test.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
constexpr std::size_t RecordSize = store::layout::RecordSize;

TEST_F(WriteFaultTest, AReadOnlyTargetLosesNoSavedGame) {
    struct Case {
        const char* name;
        mode_t folderMode;
        bool folderOwnedByNobody;
        mode_t fileMode;
        bool fileOwnedByNobody;
        bool inPlaceMayWrite; // Apply and Create write in place: no right on the folder needed
    };
    const Case cases[] = {
        {"saved-game file read-only", 0755, true, 0444, false, false},
        {"data folder read-only", 0555, false, 0444, false, false},
        {"data folder read-only, file writable", 0555, false, 0644, true, true},
    };
    for (const auto& fault : cases) {
        for (const auto& path : WritePaths(edited)) {
            SCOPED_TRACE(std::string(fault.name) + ", " + path.name);
            const std::string before = LoadGameFolder();
            const std::string file = folder.Path(SavedGamesPath).string();
            const std::string data = folder.Path("data").string();
            ASSERT_TRUE(Protect(file, fault.fileMode, fault.fileOwnedByNobody));
            ASSERT_TRUE(Protect(data, fault.folderMode, fault.folderOwnedByNobody));

            const int result = WriteAsNobody(
                [&] { return path.run(state, platform::SystemFileServices()).status.Ok(); });
            ASSERT_TRUE(result == ReportedFailure || result == ReportedSuccess) << result;
            if (!(fault.inPlaceMayWrite && path.name != "Remove")) {
                EXPECT_EQ(result, ReportedFailure);
            }
            ASSERT_TRUE(Protect(data, 0755, false));
            ExpectWholeOrNothing(result == ReportedSuccess, path, before);
            ASSERT_TRUE(Protect(file, 0644, false));
        }
    }
}

TEST_F(WriteFaultTest, AWriteStoppedPartWayLosesNoSavedGame) {
    // Limits on the size of a file the child may write: nothing at all, one byte,
    // through the middle of record 2, and short of each path's last byte.
    const std::uint64_t limits[] = {0,
                                    1,
                                    RecordSize + RecordSize / 2,
                                    3 * RecordSize,
                                    (RecordsOnDisk - 1) * RecordSize - 1,
                                    (RecordsOnDisk + 1) * RecordSize - 1};
    for (const auto& path : WritePaths(edited)) {
        for (std::uint64_t limit : limits) {
            SCOPED_TRACE(path.name + ", files limited to " + std::to_string(limit) + " bytes");
            const std::string before = LoadGameFolder();
            const int result = WriteWithFileSizeLimit(
                limit, [&] { return path.run(state, platform::SystemFileServices()).status.Ok(); });
            ASSERT_TRUE(result == ReportedFailure || result == ReportedSuccess) << result;
            ExpectWholeOrNothing(result == ReportedSuccess, path, before);
        }
    }
}

// Another program keeps the lock of the saved-game file (on POSIX the file itself):
// every write waits only so long, is refused in words that name the file and invite
// another try, and leaves the file as it was.
TEST_F(WriteFaultTest, ALockAnotherProgramKeepsRefusesEveryWriteAfterTheWait) {
    for (const auto& path : WritePaths(edited)) {
        SCOPED_TRACE(path.name);
        const std::string before = LoadGameFolder();
        {
            OtherHolder other(folder.Path(SavedGamesPath).string());
            ASSERT_TRUE(other.Holds());
            const int code = WithinAlarm([&] {
                const store::WriteResult written = path.run(state, platform::SystemFileServices());
                return !written && !written.fileChanged &&
                               written.status.Reason() ==
                                   "Another program is changing " + state.SavedGamesFile + "."
                           ? 0
                           : 1;
            });
            EXPECT_EQ(code, 0)
                << "1: another answer; -1: stopped by the alarm (a wait without end)";
        }
        ExpectWholeOrNothing(false, path, before);
    }
}

// Folders shared by several players, and folders where the player may change the
// saved-game file but not add files: the writes in place need nothing new in the
// folder, and a lock file another user left there locks nobody out. A removal, which
// writes the file anew, says that the folder is read-only.
TEST_F(WriteFaultTest, SharedAndReadOnlyFoldersTakeTheWritesInPlace) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        bool fileOwnedByNobody;
        bool lockFileLeft; // by another user, who made it with mode 0644
        bool removeRefused;
    };
    const Case cases[] = {
        {"shared folder with another user's lock file", 0777, 0666, false, true, false},
        {"read-only folder, writable file", 0555, 0644, true, false, true},
    };
    for (const Case& c : cases) {
        for (const auto& path : WritePaths(edited)) {
            SCOPED_TRACE(std::string(c.name) + ", " + path.name);
            const std::string before = LoadGameFolder();
            const std::string lockFile = folder.Path("data/savedgames.ars.lock").string();
            std::filesystem::remove(lockFile);
            if (c.lockFileLeft) {
                folder.Write("data/savedgames.ars.lock", "");
                ASSERT_TRUE(Protect(lockFile, 0644, false));
            }
            ASSERT_TRUE(
                Protect(folder.Path(SavedGamesPath).string(), c.fileMode, c.fileOwnedByNobody));
            ASSERT_TRUE(Protect(folder.Path("data").string(), c.folderMode, false));
            const bool refused = c.removeRefused && path.name == "Remove";
            const int result = WriteAsNobody([&] {
                const store::WriteResult written = path.run(state, platform::SystemFileServices());
                if (!refused)
                    return written.status.Ok();
                return written.status.Reason() ==
                       "The folder " + state.GamePath +
                           "data is read-only, and removing a saved game writes the file anew "
                           "beside the old one.";
            });
            ASSERT_TRUE(Protect(folder.Path("data").string(), 0755, false));
            EXPECT_EQ(result, ReportedSuccess) << (refused ? "the removal's words" : "written");
            ExpectWholeOrNothing(!refused && result == ReportedSuccess, path, before);
            ASSERT_TRUE(Protect(folder.Path(SavedGamesPath).string(), 0644, false));
        }
    }
}

} // namespace
