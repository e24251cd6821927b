#pragma once
// Runs one write of a test in a forked child, so that it can give up root or shrink
// its limits without touching the test process. The child's exit code tells what
// the write reported.

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

constexpr uid_t Nobody = 65534;

// Exit codes of a child that ran one write.
constexpr int ReportedFailure = 0;
constexpr int ReportedSuccess = 1;
constexpr int SetupFailed = 2;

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

// Root may write any file: the write runs as nobody, for whom modes count.
inline int WriteAsNobody(const std::function<bool()>& write) {
    return ExitCodeOfChild([&] {
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            return SetupFailed;
        return write() ? ReportedSuccess : ReportedFailure;
    });
}

// A disk that lets no file grow past `limit` bytes: the write that crosses it writes
// what fits and fails, as on a full disk.
inline int WriteWithFileSizeLimit(std::uint64_t limit, const std::function<bool()>& write) {
    return ExitCodeOfChild([&] {
        const rlimit size{limit, limit};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return SetupFailed;
        return write() ? ReportedSuccess : ReportedFailure;
    });
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

// The address space of this process in bytes, from /proc; 0 when unknown.
inline rlim_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    }
    return 0;
}

// Runs `body` in a child that the system stops once it has used `cpuSeconds` of
// processor time or a minute of time on the clock, and whose allocations fail once
// they add `addedMemory` bytes to its address space (not under AddressSanitizer, which
// reserves far more than any such limit). Its exit code: -1 when the time limit
// stopped it, 125 when it threw, as an allocation refused by the memory limit does.
inline int ExitCodeWithinLimits(rlim_t cpuSeconds, rlim_t addedMemory,
                                const std::function<int()>& body) {
    return ExitCodeOfChild([&] {
        const rlim_t space = AddressSpace();
        const rlimit cpu{cpuSeconds, cpuSeconds + 1};
        const rlimit memory{space + addedMemory, space + addedMemory};
        if (::setrlimit(RLIMIT_CPU, &cpu) != 0 ||
            (!UnderAddressSanitizer && (space == 0 || ::setrlimit(RLIMIT_AS, &memory) != 0)))
            return SetupFailed;
        ::alarm(60);
        return body();
    });
}

// Sets the mode of `path` and, under root, its owner: nobody or root. False when
// either could not be set.
inline bool Protect(const std::string& path, mode_t mode, bool ownedByNobody) {
    if (::geteuid() == 0 && ::chown(path.c_str(), ownedByNobody ? Nobody : 0, 0) != 0)
        return false;
    return ::chmod(path.c_str(), mode) == 0;
}

// Runs `body` in a child that an alarm stops after half a minute, far past any wait
// of the program: its exit code, -1 when the alarm stopped it.
inline int WithinAlarm(const std::function<int()>& body) {
    return ExitCodeOfChild([&] {
        ::alarm(30);
        return body();
    });
}

// Another process that holds the lock on `path` (by flock, as the program takes it)
// until the object ends.
class OtherHolder {
public:
    explicit OtherHolder(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0644);
            const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            (void)!::write(ready[1], held ? "1" : "0", 1);
            ::pause();
            ::_exit(0);
        }
        char answer = '0';
        (void)!::read(ready[0], &answer, 1);
        held_ = answer == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Holds() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

} // namespace testing_support
