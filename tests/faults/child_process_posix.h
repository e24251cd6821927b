#pragma once
// Runs part of a test in a forked child, so that it can give up root or shrink its
// limits without touching the test process.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// The child's exit code; -1 when the fork failed or the child did not exit normally.
inline int ExitCodeOfChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int code = 125;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Exit codes of a child that ran one write.
constexpr int ReportedFailure = 0;
constexpr int ReportedSuccess = 1;
constexpr int SetupFailed = 2;

} // namespace testing_support
