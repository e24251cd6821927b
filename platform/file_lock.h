#pragma once
// An exclusive lock between processes for a read-modify-write of a file: while one
// holder has it, every other process that asks for it waits. The lock lives on a lock
// file of its own beside the data it guards (the data file itself may be replaced by a
// rename while locked). The lock file is created when missing, never through a link,
// and never written.

#include "platform/status.h"

#include <cstdint>
#include <string>

namespace platform {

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
    friend Expected<FileLock> LockExclusively(const std::string& lockPath);
    static constexpr std::intptr_t None = -1;
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    // Releases the lock (per platform); nothing when none is held.
    void Release();

    std::intptr_t handle_; // the open lock file: a descriptor or a HANDLE
};

// Waits until no other process holds the lock on `lockPath` (a game path, as for the
// file services) and takes it. Fails, with the system's reason, when the lock file
// cannot be opened or is no regular file.
Expected<FileLock> LockExclusively(const std::string& lockPath);

} // namespace platform
