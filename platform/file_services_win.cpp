#include "platform/file_services.h"
#include "platform/held_folder.h"

#include <windows.h>

#include <mutex>
#include <utility>

namespace platform {
namespace {

class WinFile final : public RandomAccessFile {
public:
    explicit WinFile(HANDLE handle) : handle_(handle) {}
    // Writers close explicitly and check the result; this only releases what was left open.
    ~WinFile() override { (void)Close(); }

    Status ReadAt(std::uint64_t offset, void* buffer, std::size_t length,
                  std::size_t& got) override {
        got = 0;
        auto* out = static_cast<char*>(buffer);
        while (got < length) {
            OVERLAPPED at{};
            std::uint64_t position = offset + got;
            at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
            at.OffsetHigh = static_cast<DWORD>(position >> 32);
            DWORD chunk = static_cast<DWORD>(length - got > 0x10000000 ? 0x10000000 : length - got);
            DWORD read = 0;
            if (!::ReadFile(handle_, out + got, chunk, &read, &at)) {
                if (::GetLastError() == ERROR_HANDLE_EOF)
                    break;
                return SystemFailure();
            }
            if (read == 0)
                break;
            got += read;
        }
        return {};
    }

    Status WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
        std::size_t done = 0;
        const auto* in = static_cast<const char*>(buffer);
        while (done < length) {
            OVERLAPPED at{};
            std::uint64_t position = offset + done;
            at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
            at.OffsetHigh = static_cast<DWORD>(position >> 32);
            DWORD chunk =
                static_cast<DWORD>(length - done > 0x10000000 ? 0x10000000 : length - done);
            DWORD written = 0;
            if (!::WriteFile(handle_, in + done, chunk, &written, &at))
                return SystemFailure();
            if (written == 0)
                return Status::Failure("The disk took no more bytes.");
            done += written;
        }
        return {};
    }

    Status Size(std::uint64_t& size) override {
        LARGE_INTEGER value;
        if (!::GetFileSizeEx(handle_, &value))
            return SystemFailure();
        size = static_cast<std::uint64_t>(value.QuadPart);
        return {};
    }

    Status Resize(std::uint64_t size) override {
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        if (!::SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_))
            return SystemFailure();
        return {};
    }

    Status Flush() override {
        if (handle_ == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle_))
            return SystemFailure();
        return {};
    }

    Status Close() override {
        if (handle_ == INVALID_HANDLE_VALUE)
            return {};
        const BOOL closed = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        if (!closed)
            return SystemFailure();
        return {};
    }

private:
    HANDLE handle_;
};

// A handle is kept only for a regular file on a disk: no folder, link, device or pipe.
Expected<FileHandle> Regular(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE)
        return SystemFailure();
    FileHandle file = std::make_unique<WinFile>(handle);
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        return Status::Failure("It is not a regular file (a device or a pipe).");
    if (!::GetFileInformationByHandle(handle, &info))
        return SystemFailure();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Status::Failure("A folder stands where the file should be.");
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Status::Failure("The file is a symbolic link; it is not written through.");
    return Expected<FileHandle>(std::move(file));
}

// What a folder is, whatever its path: its volume and its number on it.
struct FolderIdentity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FolderIdentity& other) const {
        return volume == other.volume && high == other.high && low == other.low;
    }
};

// Opens the folder itself (not what a link or junction at its name points at).
HANDLE OpenFolder(const std::string& folder, DWORD share) {
    return ::CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The held folder (FileServices::HoldFolder). Kept open, so that its number is not given
// to another folder; shared for deleting too, so that others may still move it. A write
// in it is refused when its path names something else by then (a junction, a link,
// another folder). The check and the write are two steps: the path is what is written
// through, so a swap between them is not caught here (see the POSIX backend, which
// writes relative to the folder itself).
class HeldFolder {
public:
    ~HeldFolder() { Close(); }

    Status Hold(const std::string& folder) {
        HANDLE handle = OpenFolder(folder, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        Status failure;
        BY_HANDLE_FILE_INFORMATION info;
        if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info))
            failure = SystemFailure();
        else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            failure = Status::Failure("Its folder is a symbolic link or a junction; nothing is "
                                      "written into it.");
        else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            failure = Status::Failure("A file stands where its folder should be.");
        if (!failure.Ok() && handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
        const std::lock_guard<std::mutex> guard(guard_);
        Close();
        folder_ = folder;
        handle_ = handle;
        failure_ = failure;
        if (failure.Ok())
            identity_ = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
        return failure;
    }

    // Why a write at `path` is refused: it lies in the held folder, which could not be
    // opened, or whose path names something else now. Success otherwise (also when
    // nothing is there: the write then fails with the system's own reason).
    Status WriteRefused(const std::string& path) {
        std::string folder;
        FolderIdentity held;
        {
            const std::lock_guard<std::mutex> guard(guard_);
            if (NameInFolder(path, folder_).empty())
                return {};
            if (handle_ == INVALID_HANDLE_VALUE)
                return failure_;
            folder = folder_;
            held = identity_;
        }
        HANDLE now = OpenFolder(folder, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        if (now == INVALID_HANDLE_VALUE)
            return {};
        BY_HANDLE_FILE_INFORMATION info;
        const bool known = ::GetFileInformationByHandle(now, &info);
        ::CloseHandle(now);
        if (known && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
            FolderIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow} ==
                held)
            return {};
        return Status::Failure("Its folder was replaced since the saved games were loaded; "
                               "nothing is written into the new one.");
    }

private:
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

    std::mutex guard_;
    std::string folder_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    Status failure_;
    FolderIdentity identity_;
};

// The folder part of `path`, with its separator.
std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// True when a file last written at `written` has not changed for UnusedFor.
bool UnchangedForLong(const FILETIME& written) {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    const std::uint64_t unused = static_cast<std::uint64_t>(UnusedFor.count()) * 10000000u;
    return ticks(now) >= ticks(written) && ticks(now) - ticks(written) >= unused;
}

class WinFileServices final : public FileServices {
public:
    Expected<FileHandle> Open(const std::string& path, OpenMode mode) override {
        if (mode == OpenMode::ReadOnly || mode == OpenMode::ReadNoLink) {
            // Others may read the file while it is open, but nobody may write it.
            const DWORD link = mode == OpenMode::ReadNoLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
            return Regular(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | link, nullptr));
        }
        if (Status refused = held_.WriteRefused(path); !refused)
            return refused;
        const DWORD disposition = mode == OpenMode::ReadWrite ? OPEN_EXISTING : OPEN_ALWAYS;
        // A reparse point at the name is opened itself, and then refused.
        return Regular(::CreateFileA(
            path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    }

    // Permissions follow the folder on this platform: a new file gets the access the
    // folder passes on, whatever `access` says. Opened without sharing, it cannot be
    // removed by anyone while it is open.
    Expected<FileHandle> CreateNew(const std::string& path,
                                   const NewFileAccess& /*access*/) override {
        if (Status refused = held_.WriteRefused(path); !refused)
            return refused;
        return Regular(
            ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    }

    Status RemoveFile(const std::string& path) override {
        if (Status refused = held_.WriteRefused(path); !refused)
            return refused;
        if (!::DeleteFileA(path.c_str()))
            return SystemFailure();
        return {};
    }

    // A file still open as created new cannot be deleted: it was opened without sharing.
    void RemoveUnusedFiles(const std::string& beside,
                           const std::function<bool(const std::string&)>& ours) override {
        if (!held_.WriteRefused(beside))
            return;
        const std::string folder = FolderOf(beside);
        WIN32_FIND_DATAA entry;
        HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do {
            const DWORD notFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
            if ((entry.dwFileAttributes & notFile) == 0 && ours(entry.cFileName) &&
                UnchangedForLong(entry.ftLastWriteTime))
                ::DeleteFileA((folder + entry.cFileName).c_str());
        } while (::FindNextFileA(search, &entry));
        ::FindClose(search);
    }

    Status HoldFolder(const std::string& folder) override { return held_.Hold(folder); }

    Status RenameOver(const std::string& from, const std::string& to) override {
        if (Status refused = held_.WriteRefused(to); !refused)
            return refused;
        if (!::MoveFileExA(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return SystemFailure();
        return {};
    }

    bool IsPlainFile(const std::string& path) override {
        DWORD attributes = ::GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        const DWORD notPlain =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        return (attributes & notPlain) == 0;
    }

private:
    HeldFolder held_;
};

} // namespace

// Every write here goes through the folder's path, so each one checks it
// (HeldFolder::WriteRefused): a write of several steps changes nothing.
HeldFolderWrite::HeldFolderWrite() = default;
HeldFolderWrite::~HeldFolderWrite() = default;

FileServices& SystemFileServices() {
    static WinFileServices services;
    return services;
}

} // namespace platform
