#include "platform/file_services.h"
#include "platform/posix_path.h"
#include "platform/read_to_end.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class PosixFile final : public RandomAccessFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override { Close(); }

    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& got) override {
        got = 0;
        auto* out = static_cast<char*>(buffer);
        while (got < length) {
            ssize_t n = ::pread(fd_, out + got, length - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
        std::size_t done = 0;
        const auto* in = static_cast<const char*>(buffer);
        while (done < length) {
            ssize_t n = ::pwrite(fd_, in + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool Size(std::uint64_t& size) override {
        struct stat st;
        if (::fstat(fd_, &st) != 0)
            return false;
        size = static_cast<std::uint64_t>(st.st_size);
        return true;
    }

    bool Flush() override { return fd_ >= 0 && ::fsync(fd_) == 0; }

    bool Close() override {
        if (fd_ < 0)
            return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

bool IsDirectory(const std::string& posixPath) {
    struct stat st;
    return ::stat(posixPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes a rename in the folder durable; the rename itself has already happened.
void SyncFolderOf(const std::string& posixPath) {
    std::size_t slash = posixPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : posixPath.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string BaseName(const std::string& posixPath) {
    std::size_t slash = posixPath.find_last_of('/');
    return slash == std::string::npos ? posixPath : posixPath.substr(slash + 1);
}

class PosixFileServices final : public FileServices {
public:
    std::unique_ptr<RandomAccessFile> Open(const std::string& path, OpenMode mode) override {
        std::string real = ResolvePosixPath(path);
        if (IsDirectory(real))
            return nullptr;
        int flags = O_CLOEXEC;
        switch (mode) {
        case OpenMode::ReadOnly:
            flags |= O_RDONLY;
            break;
        case OpenMode::ReadWriteCreate:
            flags |= O_RDWR | O_CREAT;
            break;
        case OpenMode::CreateTruncate:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        }
        int fd = ::open(real.c_str(), flags, 0666);
        if (fd < 0)
            return nullptr;
        return std::make_unique<PosixFile>(fd);
    }

    bool CopyWholeFile(const std::string& from, const std::string& to) override {
        auto source = Open(from, OpenMode::ReadOnly);
        if (!source)
            return false;
        auto target = Open(to, OpenMode::CreateTruncate);
        if (!target)
            return false;
        char buffer[65536];
        std::uint64_t offset = 0;
        for (;;) {
            std::size_t got = 0;
            if (!source->ReadAt(offset, buffer, sizeof buffer, got))
                return false;
            if (got == 0)
                break;
            if (!target->WriteAt(offset, buffer, got))
                return false;
            offset += got;
        }
        return target->Close();
    }

    bool RemoveFile(const std::string& path) override {
        std::string real = ResolvePosixPath(path);
        return !IsDirectory(real) && ::unlink(real.c_str()) == 0;
    }

    bool RenameOver(const std::string& from, const std::string& to) override {
        const std::string source = ResolvePosixPath(from);
        const std::string target = ResolvePosixPath(to);
        // A file the user has made read-only is not replaced, as on the game's platform.
        if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
            return false;
        if (::rename(source.c_str(), target.c_str()) != 0)
            return false;
        SyncFolderOf(target);
        return true;
    }

    bool ReadWholeFile(const std::string& path, std::string& content) override {
        content.clear();
        auto file = Open(path, OpenMode::ReadOnly);
        return file && ReadToEnd(*file, content);
    }

    bool IsPlainFile(const std::string& path) override {
        std::string real = ResolvePosixPath(path);
        struct stat st;
        if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        // A dot file is this platform's hidden file.
        std::string name = BaseName(real);
        return !name.empty() && name[0] != '.';
    }

    bool IsFolder(const std::string& path) override { return IsDirectory(ResolvePosixPath(path)); }
};

} // namespace

FileServices& SystemFileServices() {
    static PosixFileServices services;
    return services;
}

} // namespace platform
