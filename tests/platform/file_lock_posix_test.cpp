// The lock between writers where another program or another user is involved: a
// lock held elsewhere is waited for only so long, a lock file is no lock-out, and a
// file replaced while its lock was awaited is locked anew. The waits run in a child
// that an alarm stops, so a wait without end fails the test by the alarm.
#include "platform/file_lock.h"
#include "platform/settings_file.h"
#include "tests/faults/child_process_posix.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <thread>

namespace {

using namespace testing_support;

// Outcomes of a child that asked for a lock.
constexpr int RefusedAsHeld = 0; // with the expected words
constexpr int Taken = 1;
constexpr int OtherFailure = 3;
constexpr const char* Outcomes = "0: refused as held, 1: taken, 3: another failure; -1: stopped "
                                 "by the alarm (the wait did not end)";

int OutcomeOf(const platform::Status& status, const std::string& file) {
    if (status)
        return Taken;
    const bool held =
        status.Kind() == platform::FailureKind::Busy &&
        status.Reason() == "Another program is changing " + file + ".";
    return held ? RefusedAsHeld : OtherFailure;
}

TEST(FileLockHeldElsewhere, IsRefusedAfterABoundedWaitNamingTheFile) {
    TempFolder folder;
    folder.Write("data", "bytes");
    const std::string file = folder.GamePath() + "data";
    struct Case {
        const char* name;
        const char* heldFile;
        std::function<platform::Status()> lock;
    };
    const Case cases[] = {
        {"beside", "data.lock", [&] { return platform::LockBeside(file).status(); }},
        {"in place", "data", [&] { return platform::LockInPlace(file).status(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OtherHolder other(folder.Path(c.heldFile).string());
        ASSERT_TRUE(other.Holds());
        EXPECT_EQ(WithinAlarm([&] { return OutcomeOf(c.lock(), file); }), RefusedAsHeld)
            << Outcomes;
    }
    EXPECT_EQ(folder.Read("data"), "bytes");
}

// The settings file: its write answers false, as for any lock it cannot take, and the
// file keeps its bytes.
TEST(FileLockHeldElsewhere, RefusesASettingsWriteAfterTheWait) {
    TempFolder folder;
    const std::string before = "[INFO]\r\nCarmageddonPath=C:\\old\r\n";
    folder.Write("Velkaro.ini", before);
    OtherHolder other(folder.Path("Velkaro.ini.lock").string());
    ASSERT_TRUE(other.Holds());
    const std::string file = folder.GamePath() + "Velkaro.ini";
    EXPECT_EQ(WithinAlarm([&] {
                  return platform::WriteSettingsString("INFO", "CarmageddonPath", "D:\\new", file)
                             ? Taken
                             : RefusedAsHeld;
              }),
              RefusedAsHeld)
        << Outcomes;
    EXPECT_EQ(folder.Read("Velkaro.ini"), before);
}

// A lock file left by another user, which this one may only read, locks as well; one
// that cannot be made is named in the failure. The checks run as nobody, for whom
// modes count.
TEST(FileLockOfAnotherUser, LocksNobodyOutAndAFolderThatRefusesItIsNamed) {
    TempFolder folder;
    folder.Write("shared/data", "bytes");
    ASSERT_TRUE(Protect(folder.Path("shared").string(), 0777, false));
    folder.Write("shared/data.lock", "");
    ASSERT_TRUE(Protect(folder.Path("shared/data.lock").string(), 0444, false));
    EXPECT_EQ(WriteAsNobody(
                  [&] { return bool(platform::LockBeside(folder.GamePath() + "shared\\data")); }),
              ReportedSuccess);

    // A folder the user may not add files to: no lock file can be made beside the
    // file, but the file itself, which the user may change, can be locked.
    folder.Write("closed/data", "bytes");
    ASSERT_TRUE(Protect(folder.Path("closed/data").string(), 0666, true));
    ASSERT_TRUE(Protect(folder.Path("closed").string(), 0555, false));
    const std::string closed = folder.GamePath() + "closed\\data";
    const int beside = WriteAsNobody([&] {
        const platform::Status status = platform::LockBeside(closed).status();
        return status.Kind() == platform::FailureKind::Refused &&
               status.Reason() ==
                   "The lock file " + closed + ".lock cannot be opened: Permission denied";
    });
    EXPECT_EQ(beside, ReportedSuccess) << "1: refused, naming the lock file";
    EXPECT_EQ(WriteAsNobody([&] { return bool(platform::LockInPlace(closed)); }), ReportedSuccess);
    EXPECT_FALSE(folder.Exists("closed/data.lock"));
    ASSERT_TRUE(Protect(folder.Path("closed").string(), 0755, false));
}

// Another writer renames a new file over the one it held locked: the lock awaited on
// the old file would guard nothing, so it is taken on the file the path now names.
TEST(FileLockInPlace, FollowsAFileRenamedOverWhileWaiting) {
    TempFolder folder;
    folder.Write("data", "old");
    folder.Write("data.new", "new");
    const std::string path = folder.Path("data").string();
    const int old = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(old, LOCK_EX), 0);

    std::optional<platform::FileLock> taken;
    std::thread waiter([&] {
        auto lock = platform::LockInPlace(folder.GamePath() + "data");
        if (lock)
            taken.emplace(std::move(*lock));
    });
    // The waiter has opened the old file and waits for its lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::rename(folder.Path("data.new").c_str(), path.c_str()), 0);
    ::close(old);
    waiter.join();
    ASSERT_TRUE(taken);

    // The new file is the one locked: no one else can lock it now.
    const int now = ::open(path.c_str(), O_RDONLY);
    EXPECT_NE(::flock(now, LOCK_EX | LOCK_NB), 0);
    ::close(now);
}

} // namespace
