#pragma once
// An exclusive lock between processes for a read-modify-write of a file: while one
// holder has it, every other process that asks for it waits, but never longer than
// LockWait, so a lock another program keeps never freezes the window. A lock can be
// taken on a file opened for reading alone, so a lock file another user made locks
// nobody out. Lock files are never written, never opened through a link.

#include "platform/status.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

// The longest wait for a lock another program holds; then the change is refused.
inline constexpr std::chrono::milliseconds LockWait{3000};

class FileLock {
public:
    FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = None; }
    FileLock& operator=(FileLock&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = other.handle_;
            other.handle_ = None;
        }
        return *this;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

private:
    friend Expected<FileLock> LockBeside(const std::string& file);
    friend Expected<FileLock> LockInPlace(const std::string& file);
    static constexpr std::intptr_t None = -1;
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    // Releases the lock (per platform); nothing when none is held.
    void Release();

    std::intptr_t handle_; // the open file that carries the lock: a descriptor or a HANDLE
};

// The lock file of `file` (a game path, as for the file services): "<file>.lock"
// beside it.
std::string LockFileOf(const std::string& file);

// The lock of the writers of `file`, a file that may not exist yet and is replaced
// whole, taken on its lock file (LockFileOf), which is made when missing. Fails with
// kind Busy when another program holds it past LockWait; a failure about the lock
// file (a link, a folder, a folder that does not exist) names the lock file.
Expected<FileLock> LockBeside(const std::string& file);

// The lock of the writers of `file`, an existing file that is changed in place or
// replaced by a rename, for folders where the user may change the file but not make
// new files. On POSIX it is taken on `file` itself (and taken again when the file was
// replaced while waiting); on Windows, which cannot replace a file held open, on its
// lock file as LockBeside. Fails as LockBeside.
Expected<FileLock> LockInPlace(const std::string& file);

// The failure of a lock that another program held past LockWait (kind Busy).
Status HeldByAnotherProgram(const std::string& file);

} // namespace platform
