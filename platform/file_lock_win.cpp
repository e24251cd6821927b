#include "platform/file_lock.h"

#include <windows.h>

#include <utility>

namespace platform {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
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

Expected<FileLock> LockExclusively(const std::string& lockPath) {
    // A reparse point at the name is opened itself, not followed.
    HANDLE handle =
        ::CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return SystemFailure();
    FileLock lock(reinterpret_cast<std::intptr_t>(handle));
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return Status::Failure("The lock file " + lockPath + " is not a regular file.");
    OVERLAPPED whole{};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole))
        return SystemFailure();
    return Expected<FileLock>(std::move(lock));
}

} // namespace platform
