#pragma once
// File services the store and the start-up rely on. Paths are always given in the
// game's own form ("C:\Games\Carma2\data\savedgames.ars"); the POSIX backend maps
// them onto its file system (see posix_path.h). A game folder is outside input: no
// write goes through a link, and a file that is not a regular file (a folder, a FIFO,
// a device) is never opened.

#include "platform/status.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The most ReadWholeFile reads of a file. The files read whole, the program's own
// settings and registry files, hold a few hundred bytes; a file far larger than that, a
// sparse one or one that never ends (a link to /proc/self/pagemap calls itself a regular
// file) then costs a few milliseconds and no more memory than this, never minutes.
inline constexpr std::size_t WholeFileLimit = std::size_t{1} << 20;

// ReadWholeFile's failure for a file longer than WholeFileLimit (of kind TooLarge).
Status FileTooLarge();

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
    // Pushes written data to the disk.
    virtual Status Flush() = 0;
    // Closes the file; fails when a delayed write failed. Later calls do nothing.
    virtual Status Close() = 0;
};

using FileHandle = std::unique_ptr<RandomAccessFile>;

enum class OpenMode {
    ReadOnly,        // the file must exist; a link to a regular file is followed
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
    // dangling link included). Its permissions are `mode` when given; otherwise those of
    // the regular file `like` (its owner and group too, where allowed), or the defaults
    // when `like` is no regular file.
    virtual Expected<FileHandle> CreateNew(const std::string& path, const std::string& like,
                                           std::optional<std::uint32_t> mode) = 0;
    virtual Status RemoveFile(const std::string& path) = 0;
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

} // namespace platform
