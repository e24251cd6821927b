#include "platform/file_lock.h"
#include "platform/lock_wait.h"

#include <windows.h>

#include <utility>

namespace platform {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A reparse point at the name is opened itself, not followed.
constexpr DWORD Flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

// The system's failure of the last call said of `subject`; a folder missing on the way
// in the system's words alone.
Status Described(const std::string& subject) {
    Status failed = SystemFailure();
    if (failed.Kind() == FailureKind::Missing)
        return failed;
    return Status::Failure(subject + " cannot be opened: " + failed.Reason(), failed.Kind());
}

// Asks for the lock without waiting: a failure of kind Busy while another holds it.
Status TryLock(HANDLE handle) {
    OVERLAPPED whole{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                     MAXDWORD, &whole))
        return {};
    return SystemFailure(); // ERROR_LOCK_VIOLATION is of kind Busy
}

} // namespace

void FileLock::Release() {
    if (handle_ == None)
        return;
    OVERLAPPED whole{};
    ::UnlockFileEx(AsHandle(handle_), 0, MAXDWORD, MAXDWORD, &whole);
    ::CloseHandle(AsHandle(handle_));
    handle_ = None;
}

Expected<FileLock> LockBeside(const std::string& file) {
    const std::string lockFile = LockFileOf(file);
    const std::string subject = "The lock file " + lockFile;
    HANDLE handle = ::CreateFileA(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                                  OPEN_ALWAYS, Flags, nullptr);
    // A lock file another user made may be read-only to us; a lock needs no more.
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        handle = ::CreateFileA(lockFile.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                               Flags, nullptr);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND)
            ::SetLastError(ERROR_ACCESS_DENIED); // the lock file could not be made
    }
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD attributes = ::GetFileAttributesA(lockFile.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return Status::Failure(subject + " is a folder.");
        return Described(subject);
    }
    FileLock lock(reinterpret_cast<std::intptr_t>(handle));
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info))
        return Status::Failure(subject + " is not a regular file.");
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Status::Failure(subject + " is a link; it is not opened through.");
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Status::Failure(subject + " is a folder.");
    if (Status taken = RetryWhileHeld(file, [&] { return TryLock(handle); }); !taken)
        return taken;
    return Expected<FileLock>(std::move(lock));
}

// The file cannot be replaced by a rename while a handle of ours holds it open, so
// the lock stays beside it.
Expected<FileLock> LockInPlace(const std::string& file) {
    return LockBeside(file);
}

} // namespace platform
