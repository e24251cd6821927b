#include "platform/file_services.h"

#include <windows.h>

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

class WinFileServices final : public FileServices {
public:
    Expected<FileHandle> Open(const std::string& path, OpenMode mode) override {
        if (mode == OpenMode::ReadOnly) {
            // Others may read the file while it is open, but nobody may write it.
            return Regular(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        }
        const DWORD disposition = mode == OpenMode::ReadWrite ? OPEN_EXISTING : OPEN_ALWAYS;
        // A reparse point at the name is opened itself, and then refused.
        return Regular(::CreateFileA(
            path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    }

    // Permissions follow the folder on this platform; `like` and `mode` are not needed.
    Expected<FileHandle> CreateNew(const std::string& path, const std::string& /*like*/,
                                   std::optional<std::uint32_t> /*mode*/) override {
        return Regular(
            ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    }

    Status RemoveFile(const std::string& path) override {
        if (!::DeleteFileA(path.c_str()))
            return SystemFailure();
        return {};
    }

    Status RenameOver(const std::string& from, const std::string& to) override {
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
};

} // namespace

FileServices& SystemFileServices() {
    static WinFileServices services;
    return services;
}

} // namespace platform
