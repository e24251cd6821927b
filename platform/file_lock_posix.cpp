#include "platform/file_lock.h"
#include "platform/lock_wait.h"
#include "platform/posix_path.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Opens never block, so that a FIFO planted at a name cannot hold the window.
constexpr int Opening = O_NONBLOCK | O_CLOEXEC;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What is wrong with the entry at `place`, which could not be opened as a regular file
// (the system's `error`) or is no regular file (`error` 0), said of `subject`. A folder
// missing on the way is said in the system's words.
Status Described(const std::string& subject, const Place& place, int error) {
    struct stat st;
    if (::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode) && (error == ELOOP || error == 0))
            return Status::Failure(subject + " is a symbolic link; it is not opened through.");
        if (S_ISDIR(st.st_mode))
            return Status::Failure(subject + " is a folder.");
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return Status::Failure(subject +
                                   " is not a regular file (a device, a FIFO or a socket).");
    }
    errno = error;
    Status failed = SystemFailure();
    if (failed.Kind() == FailureKind::Missing)
        return failed;
    return Status::Failure(subject + " cannot be opened: " + failed.Reason(), failed.Kind());
}

// Asks for the lock on `fd` without waiting: a failure of kind Busy while another
// process holds it.
Status TryLock(int fd) {
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0 ? Status() : SystemFailure(); // EWOULDBLOCK is of kind Busy
}

// Success when the open `fd` is a regular file; `st` then describes it.
Status Regular(int fd, const std::string& subject, const Place& place, struct stat& st) {
    if (::fstat(fd, &st) != 0)
        return Described(subject, place, errno);
    if (!S_ISREG(st.st_mode))
        return Described(subject, place, 0);
    return {};
}

} // namespace

// Closing the descriptor ends the flock.
void FileLock::Release() {
    if (handle_ != None)
        ::close(static_cast<int>(handle_));
    handle_ = None;
}

Expected<FileLock> LockBeside(const std::string& file) {
    const std::string lockFile = LockFileOf(file);
    const std::string subject = "The lock file " + lockFile;
    // In the held folder when it lies there (see FileServices::HoldFolder).
    auto place = Locate(lockFile, true);
    if (!place)
        return place.status();
    int fd =
        ::openat(place->folder, place->name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | Opening, 0666);
    int error = errno;
    // A lock file another user made may be read-only to us; a lock needs no more.
    if (fd < 0 && (error == EACCES || error == EROFS)) {
        fd = ::openat(place->folder, place->name.c_str(), O_RDONLY | O_NOFOLLOW | Opening);
        if (fd < 0 && errno != ENOENT)
            error = errno;
    }
    if (fd < 0)
        return Described(subject, *place, error);
    FileLock lock(fd);
    struct stat st;
    if (Status regular = Regular(fd, subject, *place, st); !regular)
        return regular;
    if (Status taken = RetryWhileHeld(file, [&] { return TryLock(fd); }); !taken)
        return taken;
    return Expected<FileLock>(std::move(lock));
}

Expected<FileLock> LockInPlace(const std::string& file) {
    auto place = Locate(file, true, false); // tried as spelled first
    if (!place)
        return place.status();
    std::optional<FileLock> held; // the file as opened, locked or not yet
    int fd = -1;
    struct stat opened;
    Status taken = RetryWhileHeld(file, [&]() -> Status {
        if (!held) {
            // For reading alone, through a link too: a lock writes nothing, and the
            // open for writing that follows refuses a link.
            int newFd = ::openat(place->folder, place->name.c_str(), O_RDONLY | Opening);
            if (newFd < 0 && errno == ENOENT && RespellInFolder(*place))
                newFd = ::openat(place->folder, place->name.c_str(), O_RDONLY | Opening);
            if (newFd < 0)
                return Described("The file", *place, errno);
            held.emplace(FileLock(newFd));
            fd = newFd;
            if (Status regular = Regular(fd, "The file", *place, opened); !regular) {
                held.reset();
                return regular;
            }
        }
        if (Status locked = TryLock(fd); !locked)
            return locked;
        // Another writer may have renamed a new file over this one while we waited:
        // the lock then guards nothing, and the file the path names is locked instead.
        struct stat now;
        if (::fstatat(place->folder, place->name.c_str(), &now, 0) != 0 || !SameFile(now, opened)) {
            held.reset();
            return Status::Failure("replaced", FailureKind::Busy);
        }
        return {};
    });
    if (!taken)
        return taken;
    return Expected<FileLock>(std::move(*held));
}

} // namespace platform
