#pragma once
// File services the store and the start-up rely on. Paths are always given in the
// game's own form ("C:\Games\Carma2\data\savedgames.ars"); the POSIX backend maps
// them onto its file system (see posix_path.h). A game folder is outside input: no
// write goes through a link, and a file that is not a regular file (a folder, a FIFO,
// a device, a socket) is never opened.

#include "platform/status.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The most ReadWholeFile reads of a file. The files read whole, the program's own
// settings and registry files, hold a few hundred bytes; a file far larger than that, a
// sparse one or one that never ends (a link to /proc/self/pagemap calls itself a regular
// file) then costs a few milliseconds and no more memory than this, never minutes.
inline constexpr std::size_t WholeFileLimit = std::size_t{1} << 20;

// How long a file created new stays unchanged before RemoveUnusedFiles counts it as left.
inline constexpr std::chrono::seconds UnusedFor{600};

// ReadWholeFile's failure for a file longer than WholeFileLimit (of kind TooLarge).
Status FileTooLarge();

// Who may use a file: its permission bits, owner and group (POSIX). On Windows a file
// takes the access its folder passes on, and every file counts as the user's own
// with the default bits.
struct FileAccess {
    std::uint32_t mode = 0666;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool ownedByUser = true; // owned by the user who runs the program
};

// True when a file of access `copy` lets no one read it who may not read `source`: the
// user's own, with no permission bit that `source` lacks, and no group bits unless its
// group is that of `source`.
bool NoWiderThan(const FileAccess& copy, const FileAccess& source);

// The permissions a file created new is given (POSIX; on Windows it takes those its
// folder passes on).
struct NewFileAccess {
    enum class Kind {
        Exactly,   // `mode`
        Replacing, // those of the file `replaced` (its owner and group where allowed) when it
                   // is a regular file, else the defaults: the new file takes its place
        CopyOf,    // the user's own, no wider than `source` (see NoWiderThan)
    };
    Kind kind = Kind::Replacing;
    std::uint32_t mode = 0;
    std::string replaced;
    FileAccess source;

    static NewFileAccess Exactly(std::uint32_t mode) { return {Kind::Exactly, mode, {}, {}}; }
    static NewFileAccess Replacing(std::string path) {
        return {Kind::Replacing, 0, std::move(path), {}};
    }
    static NewFileAccess CopyOf(const FileAccess& source) { return {Kind::CopyOf, 0, {}, source}; }
};

// One open file with reads and writes at a byte offset.
class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    // Reads up to `length` bytes at `offset`; `got` receives the number read
    // (fewer at the end of the file).
    virtual Status ReadAt(std::uint64_t offset, void* buffer, std::size_t length,
                          std::size_t& got) = 0;
    // Writes all `length` bytes at `offset`, growing the file when needed.
    virtual Status WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) = 0;
    virtual Status Size(std::uint64_t& size) = 0;
    // Sets the file's length: cut to `size` bytes, or grown with zeros.
    virtual Status Resize(std::uint64_t size) = 0;
    // The next stretch of data at or after `from`, [start, end), skipping holes where the
    // platform tells them (start is the size when only a hole follows). A platform that
    // cannot tell gives `from` and the file's size.
    virtual Status DataExtent(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) {
        start = from;
        return Size(end);
    }
    // Who may use the file.
    virtual Status Access(FileAccess& access) {
        access = FileAccess();
        return {};
    }
    // Pushes written data to the disk.
    virtual Status Flush() = 0;
    // Closes the file; fails when a delayed write failed. Later calls do nothing.
    virtual Status Close() = 0;
};

using FileHandle = std::unique_ptr<RandomAccessFile>;

enum class OpenMode {
    ReadOnly,        // the file must exist; a link to a regular file is followed
    ReadNoLink,      // the file must exist and be no link; for reading
    ReadWrite,       // the file must exist and be no link
    ReadWriteCreate, // as ReadWrite; a missing file is created empty
};

// Everything the program does to files, behind one interface so that tests can
// put a faulty disk under the store.
class FileServices {
public:
    virtual ~FileServices() = default;
    // Fails when the file cannot be opened (folder missing, access refused, locked, a
    // link where one is refused, not a regular file). Never blocks on a FIFO.
    virtual Expected<FileHandle> Open(const std::string& path, OpenMode mode) = 0;
    // Creates `path` as a new empty file, failing when anything is there already (a
    // dangling link included), with the permissions `access` names. The file is held
    // while it is open, so that RemoveUnusedFiles never takes it.
    virtual Expected<FileHandle> CreateNew(const std::string& path,
                                           const NewFileAccess& access) = 0;
    virtual Status RemoveFile(const std::string& path) = 0;
    // Removes the files in the folder of `beside` whose names `ours` accepts that no
    // program holds as created new and that have not changed for UnusedFor: what a run
    // that was ended while it wrote left behind. (The time covers the moment between
    // closing such a file and renaming it.) In a held folder (HoldFolder) the POSIX
    // services look once for each `beside` while it stays held: a file left later, or
    // one too recent at that look, waits for the next run. Does nothing where the
    // services keep no such files.
    virtual void RemoveUnusedFiles(const std::string& /*beside*/,
                                   const std::function<bool(const std::string&)>& /*ours*/) {}
    // Opens the folder `folder` (a link at its name is refused) and keeps it open until
    // the next call: every later call on a file directly inside it works in that very
    // folder, so a folder or a link put in its place meanwhile is never written into;
    // a write is refused once the path no longer names it. When it cannot be opened,
    // every write in it is refused with the reason; reads go by the path. Does nothing
    // where the services have no folders.
    virtual Status HoldFolder(const std::string& /*folder*/) { return {}; }
    // Renames `from` to `to` in one step, replacing `to` when it exists (a link at `to`
    // is replaced, never followed).
    virtual Status RenameOver(const std::string& from, const std::string& to) = 0;
    // The whole content of a file of at most WholeFileLimit bytes, read through Open.
    // Fails when it cannot be opened or read (a read that fails part-way leaves in
    // `content` what was read before it), and with FileTooLarge() when it holds more:
    // `content` then holds its first WholeFileLimit bytes, what a file that ended there
    // would hold, and nothing past them is read.
    virtual Status ReadWholeFile(const std::string& path, std::string& content);
    // True when the path names an existing regular file that is neither hidden nor a
    // system file; the name is matched without regard to case. A test that cannot be
    // carried out counts as false.
    virtual bool IsPlainFile(const std::string& path) = 0;
};

// The file services of the machine the program runs on.
FileServices& SystemFileServices();

// One write of several steps in the held folder (FileServices::HoldFolder), such as a
// saved game removed or a file replaced. While one lasts on this thread, the check that
// the folder's path still names the held folder is made once, at the first step that
// may write, and not again at each later step: on POSIX every step works in the held
// folder itself, so the check only keeps a write out of a folder the user no longer
// sees at that path. Where the steps go through the path (Windows), each step still
// checks. Nests; the outermost one counts.
class HeldFolderWrite {
public:
    HeldFolderWrite();
    ~HeldFolderWrite();
    HeldFolderWrite(const HeldFolderWrite&) = delete;
    HeldFolderWrite& operator=(const HeldFolderWrite&) = delete;
};

} // namespace platform
