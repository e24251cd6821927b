/*
 * Holds the lock code both platforms share: the lock file's name, the Busy failure, and a loop
 * that repeats an attempt while it reports Busy, until LockWait has passed.
 */
#include "platform/file_lock.h"
#include "platform/lock_wait.h"

#include <algorithm>
#include <thread>

namespace platform {

std::string LockFileOf(const std::string& file) {
    return file + ".lock";
}

Status HeldByAnotherProgram(const std::string& file) {
    return Status::Failure("Another program is changing " + file + ".",
                           FailureKind::Busy);
}

Status RetryWhileHeld(const std::string& file, const std::function<Status()>& attempt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + LockWait;
    // Short pauses first: a writer of ours holds the lock for milliseconds.
    std::chrono::milliseconds pause{1};
    for (;;) {
        Status taken = attempt();
        // Success or any failure other than Busy ends the wait at once.
        if (taken.Kind() != FailureKind::Busy)
            return taken;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return HeldByAnotherProgram(file);
        // Never sleeps past the deadline, so the last attempt falls near it.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        // Pauses go 1, 2, 4, 8, 16, 32 ms, then stay at 50.
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
}

} // namespace platform
