#include "platform/posix_path.h"
#include "platform/file_services.h"
#include "platform/held_folder.h"
#include "platform/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <vector>

namespace platform {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of the open folder `dir` whose name matches `name` without regard to
// case, or `name` itself when the folder holds none (or cannot be read). Among other
// spellings than the exact one the first in byte order wins, whatever order the
// folder lists them in. Closes `dir`.
std::string ScanFor(DIR* dir, const std::string& name) {
    if (dir == nullptr)
        return name;
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
            found = candidate;
    }
    ::closedir(dir);
    return found.empty() ? name : found;
}

// The same for the folder at the path `folder`; the exact spelling wins.
std::string FindEntry(const std::string& folder, const std::string& name) {
    if (Exists(folder + "/" + name))
        return name;
    return ScanFor(::opendir(folder.c_str()), name);
}

// The same for the open folder `folder`, for a name missing as spelled: the folder is
// listed without a look for the exact spelling first.
std::string ListFor(int folder, const std::string& name) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return name;
    DIR* dir = ::fdopendir(listed);
    if (dir == nullptr)
        ::close(listed);
    return ScanFor(dir, name);
}

// The open descriptor of the held folder, closed once no place uses it any more, with
// the path it was opened at, what it is, and the names FirstTimeInFolder was asked for.
struct OpenFolder {
    OpenFolder(int descriptor, std::string at, const struct stat& st)
        : fd(descriptor), path(std::move(at)), device(st.st_dev), inode(st.st_ino) {}
    ~OpenFolder() { ::close(fd); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // While this descriptor is open no other folder can have its device and inode.
    bool Is(const struct stat& st) const { return st.st_dev == device && st.st_ino == inode; }

    // Success while its path still names it (no link, no other folder in its place).
    Status StillAtItsPath() const {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return SystemFailure();
        if (!Is(st))
            return Status::Failure("Its folder was replaced since the saved games were loaded; "
                                   "nothing is written into the new one.");
        return {};
    }

    bool FirstTime(const std::string& name) const {
        const std::lock_guard<std::mutex> guard(askedGuard);
        return asked.insert(name).second;
    }

    const int fd;
    const std::string path;
    const dev_t device;
    const ino_t inode;

private:
    mutable std::mutex askedGuard;
    mutable std::set<std::string> asked;
};

// The one held folder: its game path, and the folder or why it could not be opened.
struct HeldFolder {
    std::string gamePath;
    std::shared_ptr<const OpenFolder> open;
    Status failure;
};

std::mutex heldGuard;
HeldFolder held;

// The held folder this thread's HeldFolderWrite has found at its path, and how deep
// those writes nest.
struct WriteInProgress {
    int depth = 0;
    std::shared_ptr<const OpenFolder> checked;
};
thread_local WriteInProgress writing;

Status FolderRefused(const std::string& real) {
    const int error = errno;
    struct stat st;
    if (::lstat(real.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return Status::Failure("Its folder is a symbolic link; nothing is written into it.");
    errno = error;
    return SystemFailure();
}

} // namespace

Status HoldPosixFolder(const std::string& gameFolder) {
    const std::string real = ResolvePosixPath(gameFolder);
    HeldFolder folder{gameFolder, nullptr, {}};
    const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        folder.failure = FolderRefused(real);
    } else if (::fstat(fd, &st) != 0) {
        folder.failure = SystemFailure();
        ::close(fd);
    }
    const Status result = folder.failure;
    const std::lock_guard<std::mutex> guard(heldGuard);
    if (result && held.open && held.open->path == real && held.open->Is(st)) {
        // The folder held already, at the same path: it stays held as it is.
        ::close(fd);
        folder.open = held.open;
    } else if (result) {
        folder.open = std::make_shared<const OpenFolder>(fd, real, st);
    }
    held = std::move(folder);
    return result;
}

HeldFolderWrite::HeldFolderWrite() {
    ++writing.depth;
}

HeldFolderWrite::~HeldFolderWrite() {
    if (--writing.depth == 0)
        writing.checked.reset();
}

Expected<Place> Locate(const std::string& gamePath, bool forWriting, bool resolveName) {
    HeldFolder folder;
    {
        const std::lock_guard<std::mutex> guard(heldGuard);
        folder = held;
    }
    const std::string name = NameInFolder(gamePath, folder.gamePath);
    if (!name.empty()) {
        if (folder.open) {
            // A write also needs the folder still at its path: one moved away or
            // replaced (by a link, say) since the load is not what the user sees there.
            if (forWriting && writing.checked != folder.open) {
                if (Status there = folder.open->StillAtItsPath(); !there)
                    return there;
                if (writing.depth > 0)
                    writing.checked = folder.open;
            }
            const int fd = folder.open->fd;
            return Place{fd, resolveName ? FindEntryIn(fd, name) : name, std::move(folder.open)};
        }
        if (forWriting)
            return folder.failure;
    }
    return Place{AT_FDCWD, ResolvePosixPath(gamePath), nullptr};
}

std::string FindEntryIn(int folder, const std::string& name) {
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return name;
    return ListFor(folder, name);
}

bool RespellInFolder(Place& place) {
    if (place.folder == AT_FDCWD)
        return false;
    const int error = errno;
    std::string found = ListFor(place.folder, place.name);
    errno = error;
    if (found == place.name)
        return false;
    place.name = std::move(found);
    return true;
}

bool FirstTimeInFolder(const Place& place, const std::string& name) {
    if (place.folder == AT_FDCWD || !place.keep)
        return true;
    // Locate keeps the held folder in every place it makes in it.
    return static_cast<const OpenFolder*>(place.keep.get())->FirstTime(name);
}

std::string ResolvePosixPath(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    // A path that exists as spelled is its own resolution: one look instead of one per
    // part.
    if (Exists(path))
        return path;
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);

    // An absolute path starts with an empty part. Empty parts in between come from
    // doubled separators, which the file system treats as one.
    const bool absolute = parts.size() > 1 && parts[0].empty();
    std::string resolved = absolute ? "/" : "";
    for (std::size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        const std::string folder = resolved.empty() ? "." : resolved;
        std::string entry = name;
        if (!name.empty() && name != "." && name != "..")
            entry = FindEntry(folder, name);
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += entry;
    }
    return resolved;
}

} // namespace platform
