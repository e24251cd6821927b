// Faults staged with POSIX means: a read-only target (root may write anything, so
// the write runs in a child that has become nobody) and a disk that refuses to let a
// file grow past a size (RLIMIT_FSIZE), which makes a write stop part-way.
#include "tests/faults/child_process_posix.h"
#include "tests/faults/write_fault_test.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testing_support::ExitCodeOfChild;
using testing_support::ReportedFailure;
using testing_support::ReportedSuccess;
using testing_support::SetupFailed;
using testing_support::WriteFaultTest;

constexpr uid_t Nobody = 65534;
constexpr std::size_t RecordSize = store::layout::RecordSize;

int ReportOf(bool written) {
    return written ? ReportedSuccess : ReportedFailure;
}

class ReadOnlyTargetTest : public WriteFaultTest {
protected:
    // Gives `relative` the mode, and to root's child an owner that the mode binds.
    void Protect(const std::string& relative, mode_t mode, bool ownedByChild) {
        const std::string path = folder.Path(relative).string();
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), ownedByChild ? Nobody : 0, 0), 0) << relative;
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << relative;
    }

    int RunAsNobody(const testing_support::WritePath& path) {
        return ExitCodeOfChild([&] {
            if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
                return SetupFailed;
            return ReportOf(path.run(state, platform::SystemFileServices()));
        });
    }

    const bool root = ::geteuid() == 0;
};

TEST_F(ReadOnlyTargetTest, NoSavedGameIsLost) {
    struct Case {
        const char* name;
        mode_t folderMode;
        bool folderOwnedByChild;
        mode_t fileMode;
        bool fileOwnedByChild;
        bool applyMayWrite; // a record written in place needs no right on the folder
    };
    const Case cases[] = {
        {"saved-game file read-only", 0755, true, 0444, false, false},
        {"data folder read-only", 0555, false, 0444, false, false},
        {"data folder read-only, file writable", 0555, false, 0644, true, true},
    };
    for (const auto& fault : cases) {
        for (const auto& path : testing_support::WritePaths(edited)) {
            SCOPED_TRACE(std::string(fault.name) + ", " + path.name);
            const std::string before = LoadGameFolder();
            Protect("data/savedgames.ars", fault.fileMode, fault.fileOwnedByChild);
            Protect("data", fault.folderMode, fault.folderOwnedByChild);

            const int result = RunAsNobody(path);
            ASSERT_TRUE(result == ReportedFailure || result == ReportedSuccess) << result;
            if (!(fault.applyMayWrite && path.name == "Apply")) {
                EXPECT_EQ(result, ReportedFailure);
            }
            Protect("data", 0755, false);
            ExpectWholeOrNothing(result == ReportedSuccess, path, before);
            Protect("data/savedgames.ars", 0644, false);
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
                                    (testing_support::RecordsOnDisk - 1) * RecordSize - 1,
                                    (testing_support::RecordsOnDisk + 1) * RecordSize - 1};
    for (const auto& path : testing_support::WritePaths(edited)) {
        for (std::uint64_t limit : limits) {
            SCOPED_TRACE(path.name + ", files limited to " + std::to_string(limit) + " bytes");
            const std::string before = LoadGameFolder();
            const int result = ExitCodeOfChild([&] {
                const rlimit size{limit, limit};
                if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &size))
                    return SetupFailed;
                return ReportOf(path.run(state, platform::SystemFileServices()));
            });
            ASSERT_TRUE(result == ReportedFailure || result == ReportedSuccess) << result;
            ExpectWholeOrNothing(result == ReportedSuccess, path, before);
        }
    }
}

} // namespace
