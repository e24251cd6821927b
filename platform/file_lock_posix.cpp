#include "platform/file_lock.h"
#include "platform/posix_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

// Closing the descriptor ends the flock.
void FileLock::Release() {
    if (handle_ != None)
        ::close(static_cast<int>(handle_));
    handle_ = None;
}

Expected<FileLock> LockExclusively(const std::string& lockPath) {
    // In the held folder when it lies there (see FileServices::HoldFolder).
    auto place = Locate(lockPath, true);
    if (!place)
        return place.status();
    const std::string& real = place->name;
    // Without blocking, so that a FIFO planted at the name cannot hold the open.
    const int fd = ::openat(place->folder, real.c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return SystemFailure();
    FileLock lock(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return SystemFailure();
    if (!S_ISREG(st.st_mode))
        return Status::Failure("The lock file " + real + " is not a regular file.");
    int locked;
    do
        locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return SystemFailure();
    return Expected<FileLock>(std::move(lock));
}

} // namespace platform
