#pragma once
// File services the store and the start-up rely on. Paths are always given in the
// game's own form ("C:\Games\Carma2\data\savedgames.ars"); the POSIX backend maps
// them onto its file system (see posix_path.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One open file with reads and writes at a byte offset.
class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    // Reads up to `length` bytes at `offset`; `got` receives the number read
    // (fewer at the end of the file). False on an I/O error.
    virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length,
                        std::size_t& got) = 0;
    // Writes all `length` bytes at `offset`, growing the file when needed.
    virtual bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) = 0;
    virtual bool Size(std::uint64_t& size) = 0;
    // Pushes written data to the disk; false when it did not get there.
    virtual bool Flush() = 0;
    // Closes the file; false when a delayed write failed. Later calls do nothing.
    virtual bool Close() = 0;
};

enum class OpenMode {
    ReadOnly,        // the file must exist
    ReadWriteCreate, // opened for reading and writing; created empty when missing
    CreateTruncate,  // created, or emptied when it exists
};

// Everything the program does to files, behind one interface so that tests can
// put a faulty disk under the store.
class FileServices {
public:
    virtual ~FileServices() = default;
    // Null when the file cannot be opened (folder missing, access refused, locked).
    virtual std::unique_ptr<RandomAccessFile> Open(const std::string& path, OpenMode mode) = 0;
    // Byte copy of `from` over `to`, replacing it. False when nothing or not all was copied.
    virtual bool CopyWholeFile(const std::string& from, const std::string& to) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // Renames `from` to `to` in one step, replacing `to` when it exists.
    virtual bool RenameOver(const std::string& from, const std::string& to) = 0;
    // The whole content of a file; false when it cannot be opened or read (a read that
    // fails part-way leaves in `content` what was read before it).
    virtual bool ReadWholeFile(const std::string& path, std::string& content) = 0;
    // True when the path names an existing regular file that is neither hidden nor a
    // system file; the name is matched without regard to case. A test that cannot be
    // carried out counts as false.
    virtual bool IsPlainFile(const std::string& path) = 0;
    virtual bool IsFolder(const std::string& path) = 0;
};

// The file services of the machine the program runs on.
FileServices& SystemFileServices();

} // namespace platform
