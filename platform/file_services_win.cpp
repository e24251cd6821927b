#include "platform/file_services.h"
#include "platform/read_to_end.h"

#include <windows.h>

namespace platform {
namespace {

class WinFile final : public RandomAccessFile {
public:
    explicit WinFile(HANDLE handle) : handle_(handle) {}
    ~WinFile() override { Close(); }

    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& got) override {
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
                return false;
            }
            if (read == 0)
                break;
            got += read;
        }
        return true;
    }

    bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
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
            if (!::WriteFile(handle_, in + done, chunk, &written, &at) || written == 0)
                return false;
            done += written;
        }
        return true;
    }

    bool Size(std::uint64_t& size) override {
        LARGE_INTEGER value;
        if (!::GetFileSizeEx(handle_, &value))
            return false;
        size = static_cast<std::uint64_t>(value.QuadPart);
        return true;
    }

    bool Flush() override {
        return handle_ != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle_) != 0;
    }

    bool Close() override {
        if (handle_ == INVALID_HANDLE_VALUE)
            return true;
        BOOL closed = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != 0;
    }

private:
    HANDLE handle_;
};

class WinFileServices final : public FileServices {
public:
    std::unique_ptr<RandomAccessFile> Open(const std::string& path, OpenMode mode) override {
        DWORD access = GENERIC_READ;
        DWORD disposition = OPEN_EXISTING;
        if (mode == OpenMode::ReadWriteCreate) {
            access |= GENERIC_WRITE;
            disposition = OPEN_ALWAYS;
        } else if (mode == OpenMode::CreateTruncate) {
            access |= GENERIC_WRITE;
            disposition = CREATE_ALWAYS;
        }
        // Others may read the file while it is open, but nobody may write it.
        HANDLE handle = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return nullptr;
        return std::make_unique<WinFile>(handle);
    }

    bool CopyWholeFile(const std::string& from, const std::string& to) override {
        return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
    }

    bool RemoveFile(const std::string& path) override { return ::DeleteFileA(path.c_str()) != 0; }

    bool RenameOver(const std::string& from, const std::string& to) override {
        return ::MoveFileExA(from.c_str(), to.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    bool ReadWholeFile(const std::string& path, std::string& content) override {
        content.clear();
        auto file = Open(path, OpenMode::ReadOnly);
        return file && ReadToEnd(*file, content);
    }

    bool IsPlainFile(const std::string& path) override {
        DWORD attributes = ::GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        const DWORD notPlain =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        return (attributes & notPlain) == 0;
    }

    bool IsFolder(const std::string& path) override {
        DWORD attributes = ::GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
};

} // namespace

FileServices& SystemFileServices() {
    static WinFileServices services;
    return services;
}

} // namespace platform
