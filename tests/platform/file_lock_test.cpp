// The lock between writers, as both backends must give it: natively and under Wine.
// Two opens of the lock file exclude each other even within one process, so a thread
// stands in for the other program.
#include "platform/file_lock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

using testing_support::TempFolder;

TEST(FileLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
    TempFolder folder;
    const std::string path = folder.GamePath() + "data";
    std::optional<platform::FileLock> first;
    {
        auto taken = platform::LockBeside(path);
        ASSERT_TRUE(taken) << taken.status().Reason();
        first.emplace(std::move(*taken));
    }
    std::atomic<bool> firstReleased{false};
    std::atomic<bool> secondTookItBeforeRelease{false};
    std::thread other([&] {
        auto second = platform::LockBeside(path);
        EXPECT_TRUE(second);
        secondTookItBeforeRelease = !firstReleased;
    });
    // Long enough for the other thread to have reached its wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    firstReleased = true;
    first.reset();
    other.join();
    EXPECT_FALSE(secondTookItBeforeRelease);
    // The lock file stays, empty: it is never written.
    EXPECT_EQ(folder.Read("data.lock"), "");
}

TEST(FileLock, ALockFileThatCannotBeMadeSaysWhy) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("taken.lock"));
    for (const std::string& path :
         {folder.GamePath() + "taken", folder.GamePath() + "missing\\data"}) {
        auto lock = platform::LockBeside(path);
        EXPECT_FALSE(lock) << path;
        EXPECT_FALSE(lock.status().Reason().empty()) << path;
    }
}

} // namespace
