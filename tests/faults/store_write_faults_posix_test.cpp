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

} // namespace
