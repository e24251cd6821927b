#include "platform/file_services.h"
#include "platform/posix_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

Status Refused(const char* reason) {
    return Status::Failure(reason);
}

class PosixFile final : public RandomAccessFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    // Writers close explicitly and check the result; this only releases what was left open.
    ~PosixFile() override { (void)Close(); }

    Status ReadAt(std::uint64_t offset, void* buffer, std::size_t length,
                  std::size_t& got) override {
        got = 0;
        auto* out = static_cast<char*>(buffer);
        while (got < length) {
            ssize_t n = ::pread(fd_, out + got, length - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return SystemFailure();
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        return {};
    }

    Status WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
        std::size_t done = 0;
        const auto* in = static_cast<const char*>(buffer);
        while (done < length) {
            ssize_t n = ::pwrite(fd_, in + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return SystemFailure();
            if (n == 0)
                return Refused("The disk took no more bytes.");
            done += static_cast<std::size_t>(n);
        }
        return {};
    }

    Status Size(std::uint64_t& size) override {
        struct stat st;
        if (::fstat(fd_, &st) != 0)
            return SystemFailure();
        size = static_cast<std::uint64_t>(st.st_size);
        return {};
    }

    Status Resize(std::uint64_t size) override {
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
            return SystemFailure();
        return {};
    }

    // Holes are found with SEEK_DATA and SEEK_HOLE; a file system without them reports
    // the whole rest as data.
    Status DataExtent(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
        std::uint64_t size = 0;
        if (Status sized = Size(size); !sized)
            return sized;
        if (from >= size) {
            start = end = size;
            return {};
        }
        const off_t data = ::lseek(fd_, static_cast<off_t>(from), SEEK_DATA);
        if (data < 0) {
            if (errno != ENXIO) { // no SEEK_DATA here: all of it counts as data
                start = from;
                end = size;
                return {};
            }
            start = end = size; // only a hole follows
            return {};
        }
        const off_t hole = ::lseek(fd_, data, SEEK_HOLE);
        start = static_cast<std::uint64_t>(data);
        end = hole < 0 ? size : std::min(size, static_cast<std::uint64_t>(hole));
        return {};
    }

    Status Flush() override {
        if (fd_ < 0 || ::fsync(fd_) != 0)
            return SystemFailure();
        return {};
    }

    Status Close() override {
        if (fd_ < 0)
            return {};
        const int result = ::close(fd_);
        fd_ = -1;
        if (result != 0)
            return SystemFailure();
        return {};
    }

private:
    int fd_;
};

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

// Opened without blocking (a FIFO would wait for a writer for ever), refused unless a
// regular file, then made blocking again.
Expected<FileHandle> OpenRegular(const std::string& real, int flags, mode_t mode) {
    const int fd = ::open(real.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // O_NOFOLLOW reports a link as a loop; say what it is.
        struct stat st;
        if (errno == ELOOP && ::lstat(real.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return Refused("The file is a symbolic link; it is not written through.");
        if (errno == EISDIR)
            return Refused("A folder stands where the file should be.");
        return SystemFailure();
    }
    auto file = std::make_unique<PosixFile>(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return SystemFailure();
    if (S_ISDIR(st.st_mode))
        return Refused("A folder stands where the file should be.");
    if (!S_ISREG(st.st_mode))
        return Refused("It is not a regular file (a device, a FIFO or a socket).");
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return SystemFailure();
    return FileHandle(std::move(file));
}

// Gives a new file the permissions of the file it replaces. The owner is kept where
// the system allows it (root, or a group the user is in); a refusal is no failure.
Status TakePermissionsOf(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return SystemFailure();
    return {};
}

class PosixFileServices final : public FileServices {
public:
    Expected<FileHandle> Open(const std::string& path, OpenMode mode) override {
        const std::string real = ResolvePosixPath(path);
        switch (mode) {
        case OpenMode::ReadOnly:
            return OpenRegular(real, O_RDONLY, 0);
        case OpenMode::ReadWrite:
            return OpenRegular(real, O_RDWR | O_NOFOLLOW, 0);
        case OpenMode::ReadWriteCreate:
            break;
        }
        return OpenRegular(real, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    }

    Expected<FileHandle> CreateNew(const std::string& path, const std::string& like,
                                   std::optional<std::uint32_t> mode) override {
        const std::string real = ResolvePosixPath(path);
        struct stat old;
        const bool likeOld =
            !mode && ::lstat(ResolvePosixPath(like).c_str(), &old) == 0 && S_ISREG(old.st_mode);
        // Private until its permissions are set; without a model the umask's defaults.
        const mode_t created = mode || likeOld ? 0600 : 0666;
        const int fd =
            ::open(real.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
        if (fd < 0)
            return SystemFailure();
        FileHandle file = std::make_unique<PosixFile>(fd);
        Status permitted;
        if (mode && ::fchmod(fd, static_cast<mode_t>(*mode)) != 0)
            permitted = SystemFailure();
        else if (likeOld)
            permitted = TakePermissionsOf(fd, old);
        if (!permitted) {
            ::unlink(real.c_str());
            return permitted;
        }
        return Expected<FileHandle>(std::move(file));
    }

    Status RemoveFile(const std::string& path) override {
        const std::string real = ResolvePosixPath(path);
        struct stat st;
        if (::lstat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return Refused("A folder stands where the file should be.");
        if (::unlink(real.c_str()) != 0)
            return SystemFailure();
        return {};
    }

    Status RenameOver(const std::string& from, const std::string& to) override {
        const std::string source = ResolvePosixPath(from);
        const std::string target = ResolvePosixPath(to);
        // A file the user has made read-only is not replaced, as on the game's platform.
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(target.c_str(), W_OK) != 0)
            return SystemFailure();
        if (::rename(source.c_str(), target.c_str()) != 0)
            return SystemFailure();
        SyncFolderOf(target);
        return {};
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
};

} // namespace

FileServices& SystemFileServices() {
    static PosixFileServices services;
    return services;
}

} // namespace platform
