#include "platform/file_services.h"
#include "platform/posix_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
    // With what fstat said of it when it was opened.
    PosixFile(int fd, const struct stat& opened) : fd_(fd), opened_(opened), known_(true) {}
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

    // As the file was when it was opened, where that is known.
    Status Access(FileAccess& access) override {
        struct stat st = opened_;
        if (!known_ && ::fstat(fd_, &st) != 0)
            return SystemFailure();
        access.mode = st.st_mode & 07777;
        access.owner = st.st_uid;
        access.group = st.st_gid;
        access.ownedByUser = st.st_uid == ::geteuid();
        return {};
    }

    Status Resize(std::uint64_t size) override {
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
            return SystemFailure();
        return {};
    }

    // Holes are found with SEEK_DATA and SEEK_HOLE, which tell the end of the file as
    // the start of a hole; the size is asked for only when they tell nothing (past the
    // end, only a hole after `from`, or a file system without them, where the whole
    // rest counts as data).
    Status DataExtent(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
        const off_t data = ::lseek(fd_, static_cast<off_t>(from), SEEK_DATA);
        const int dataError = errno;
        const off_t hole = data < 0 ? -1 : ::lseek(fd_, data, SEEK_HOLE);
        if (hole >= 0) {
            start = static_cast<std::uint64_t>(data);
            end = static_cast<std::uint64_t>(hole);
            return {};
        }
        std::uint64_t size = 0;
        if (Status sized = Size(size); !sized)
            return sized;
        if (from >= size || (data < 0 && dataError == ENXIO)) {
            start = end = size; // nothing but a hole follows
            return {};
        }
        start = data < 0 ? from : static_cast<std::uint64_t>(data);
        end = size;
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
    struct stat opened_ {};
    bool known_ = false;
};

// Makes a rename in the folder of `place` durable; the rename itself has already
// happened.
void SyncFolderOf(const Place& place) {
    if (place.folder != AT_FDCWD) {
        ::fsync(place.folder);
        return;
    }
    std::size_t slash = place.name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : place.name.substr(0, slash + 1);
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

// What stands at a name instead of a regular file, said as such.
Status NotRegular(mode_t mode) {
    if (S_ISDIR(mode))
        return Refused("A folder stands where the file should be.");
    if (S_ISLNK(mode))
        return Refused("The file is a symbolic link; it is not written through.");
    if (S_ISSOCK(mode))
        return Refused("It is a socket, not a regular file.");
    if (S_ISFIFO(mode))
        return Refused("It is a FIFO (a named pipe), not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Refused("It is a device, not a regular file.");
    return Refused("It is not a regular file.");
}

// Opened without blocking (a FIFO would wait for a writer for ever), refused unless a
// regular file, then made blocking again.
Expected<FileHandle> OpenRegular(const Place& place, int flags, mode_t mode) {
    const int fd = ::openat(place.folder, place.name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // A link refused by O_NOFOLLOW, a socket or a device without a driver: say what
        // stands there rather than the system's code for it.
        const int error = errno;
        struct stat st;
        if ((error == ELOOP || error == ENXIO || error == EISDIR || error == EOPNOTSUPP) &&
            ::fstatat(place.folder, place.name.c_str(), &st,
                      error == ELOOP ? AT_SYMLINK_NOFOLLOW : 0) == 0 &&
            !S_ISREG(st.st_mode))
            return NotRegular(st.st_mode);
        errno = error;
        return SystemFailure();
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const Status failed = SystemFailure();
        ::close(fd);
        return failed;
    }
    auto file = std::make_unique<PosixFile>(fd, st);
    if (!S_ISREG(st.st_mode))
        return NotRegular(st.st_mode);
    if (::fcntl(fd, F_SETFL, 0) != 0) // O_NONBLOCK off: the only status flag set
        return SystemFailure();
    return FileHandle(std::move(file));
}

// The group a file created in the folder `place` gets: the folder's own in a folder
// marked to pass it on, else the user's.
gid_t GroupOfNewFileIn(const Place& place) {
    struct stat folder;
    const bool passedOn =
        place.folder == AT_FDCWD
            ? ::stat((place.name.substr(0, place.name.find_last_of('/') + 1) + ".").c_str(),
                     &folder) == 0
            : ::fstat(place.folder, &folder) == 0;
    return passedOn && (folder.st_mode & S_ISGID) ? folder.st_gid : ::getegid();
}

// The bits a copy of a file of access `source` is created with: no wider than the
// source's; its group bits only when it will share the source's group.
mode_t CopyMode(const FileAccess& source, const Place& place) {
    mode_t bits = static_cast<mode_t>(source.mode & 0777);
    if (GroupOfNewFileIn(place) != static_cast<gid_t>(source.group))
        bits &= ~static_cast<mode_t>(070);
    return bits;
}

// Gives the new file `made` the permission bits `mode`, unless it has them already.
Status SetMode(int fd, const struct stat& made, mode_t mode) {
    if ((made.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
        return SystemFailure();
    return {};
}

// Gives the new file `made` the permissions of the file it replaces. The owner is kept
// where the system allows it (root, or a group the user is in); a refusal is no
// failure.
Status TakePermissionsOf(int fd, const struct stat& made, const struct stat& old) {
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return SetMode(fd, made, old.st_mode & 07777);
}

// Narrows a copy `made` whose group came out other than its source's (a file system
// that sets groups its own way): its group bits go.
Status KeepCopyNoWider(int fd, const struct stat& made, const FileAccess& source) {
    if (made.st_gid != static_cast<gid_t>(source.group))
        return SetMode(fd, made, made.st_mode & 07707);
    return {};
}

// The entry at `place`, not followed when a link, into `st`: as spelled, else as
// spelled otherwise in the held folder (RespellInFolder), which `place` then names.
// Fails as fstatat.
int StatEntry(Place& place, struct stat& st) {
    if (::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return 0;
    if (errno != ENOENT || !RespellInFolder(place))
        return -1;
    return ::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
}

// The file is held while it is open: a lock nobody else asks for while it is in use.
// A name removed by RemoveUnusedFiles before the lock was taken is made again. On a
// file system without such locks it stays unheld: RemoveUnusedFiles cannot take its
// lock either, so it never removes it. `made` receives what the new file is.
Status HoldNewFile(int fd, struct stat& made) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR))
        return SystemFailure();
    if (::fstat(fd, &made) != 0)
        return SystemFailure();
    if (made.st_nlink == 0)
        return Refused("The new file was removed as it was made.");
    return {};
}

class PosixFileServices final : public FileServices {
public:
    Expected<FileHandle> Open(const std::string& path, OpenMode mode) override {
        const bool reading = mode == OpenMode::ReadOnly || mode == OpenMode::ReadNoLink;
        // A file that may be created is looked up first, so that it is not made again
        // beside one spelled otherwise; the others are tried as spelled first.
        const bool creating = mode == OpenMode::ReadWriteCreate;
        auto place = Locate(path, !reading, creating);
        if (!place)
            return place.status();
        int flags = O_RDWR | O_NOFOLLOW;
        if (mode == OpenMode::ReadOnly)
            flags = O_RDONLY;
        else if (mode == OpenMode::ReadNoLink)
            flags = O_RDONLY | O_NOFOLLOW;
        else if (creating)
            flags |= O_CREAT;
        auto opened = OpenRegular(*place, flags, 0666);
        if (!opened && !creating && opened.status().Kind() == FailureKind::Missing &&
            RespellInFolder(*place))
            opened = OpenRegular(*place, flags, 0666);
        return opened;
    }

    Expected<FileHandle> CreateNew(const std::string& path, const NewFileAccess& access) override {
        auto place = Locate(path, true, false); // a name of our own, made as spelled
        if (!place)
            return place.status();
        struct stat old;
        bool likeOld = false;
        mode_t created = 0600; // private until its permissions are set
        switch (access.kind) {
        case NewFileAccess::Kind::Exactly:
            break;
        case NewFileAccess::Kind::Replacing: {
            auto replaced = Locate(access.replaced, false, false);
            likeOld = replaced && StatEntry(*replaced, old) == 0 && S_ISREG(old.st_mode);
            if (!likeOld)
                created = 0666; // the umask's defaults
            break;
        }
        case NewFileAccess::Kind::CopyOf:
            created = CopyMode(access.source, *place); // less the umask
            break;
        }
        const int fd = ::openat(place->folder, place->name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
        if (fd < 0)
            return SystemFailure();
        FileHandle file = std::make_unique<PosixFile>(fd);
        struct stat made;
        Status permitted = HoldNewFile(fd, made);
        if (permitted && access.kind == NewFileAccess::Kind::Exactly)
            permitted = SetMode(fd, made, static_cast<mode_t>(access.mode));
        else if (permitted && likeOld)
            permitted = TakePermissionsOf(fd, made, old);
        else if (permitted && access.kind == NewFileAccess::Kind::CopyOf)
            permitted = KeepCopyNoWider(fd, made, access.source);
        if (!permitted) {
            ::unlinkat(place->folder, place->name.c_str(), 0);
            return permitted;
        }
        return Expected<FileHandle>(std::move(file));
    }

    Status RemoveFile(const std::string& path) override {
        auto place = Locate(path, true);
        if (!place)
            return place.status();
        struct stat st;
        if (::fstatat(place->folder, place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(st.st_mode))
            return Refused("A folder stands where the file should be.");
        if (::unlinkat(place->folder, place->name.c_str(), 0) != 0)
            return SystemFailure();
        return {};
    }

    void RemoveUnusedFiles(const std::string& beside,
                           const std::function<bool(const std::string&)>& ours) override {
        auto place = Locate(beside, true, false); // only its folder counts
        if (!place || !FirstTimeInFolder(*place, place->name))
            return;
        const std::string folder = place->folder != AT_FDCWD
                                       ? "."
                                       : place->name.substr(0, place->name.rfind('/') + 1) + ".";
        const int listed =
            ::openat(place->folder, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listed < 0)
            return;
        DIR* dir = ::fdopendir(listed);
        if (dir == nullptr) {
            ::close(listed);
            return;
        }
        while (dirent* entry = ::readdir(dir)) {
            if (ours(entry->d_name))
                RemoveIfUnused(::dirfd(dir), entry->d_name);
        }
        ::closedir(dir);
    }

    Status RenameOver(const std::string& from, const std::string& to) override {
        auto source = Locate(from, true, false); // a file of ours, made as spelled
        auto target = Locate(to, true, false);
        if (!source)
            return source.status();
        if (!target)
            return target.status();
        // A file the user has made read-only is not replaced, as on the game's platform.
        struct stat st;
        if (StatEntry(*target, st) == 0 && S_ISREG(st.st_mode) &&
            ::faccessat(target->folder, target->name.c_str(), W_OK, 0) != 0)
            return SystemFailure();
        if (::renameat(source->folder, source->name.c_str(), target->folder,
                       target->name.c_str()) != 0)
            return SystemFailure();
        SyncFolderOf(*target);
        return {};
    }

    Status HoldFolder(const std::string& folder) override { return HoldPosixFolder(folder); }

    bool IsPlainFile(const std::string& path) override {
        auto place = Locate(path, false);
        struct stat st;
        if (!place || ::fstatat(place->folder, place->name.c_str(), &st, 0) != 0 ||
            !S_ISREG(st.st_mode))
            return false;
        // A dot file is this platform's hidden file.
        std::string name = BaseName(place->name);
        return !name.empty() && name[0] != '.';
    }

private:
    // Removes `name` from the open folder `folder` when it is a regular file nobody
    // holds (the lock CreateNew takes is free) that has not changed for UnusedFor, and
    // the name still names that file.
    static void RemoveIfUnused(int folder, const char* name) {
        const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat opened;
        struct stat named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            std::time(nullptr) - opened.st_mtime >= UnusedFor.count() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(folder, name, 0);
        ::close(fd);
    }
};

} // namespace

FileServices& SystemFileServices() {
    static PosixFileServices services;
    return services;
}

} // namespace platform
