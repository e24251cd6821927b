#pragma once
// The saved-game file as a file of fixed 808-byte records, numbered from 1: the one
// way the loader and the three write paths read and write records.

#include "platform/file_services.h"
#include "store/saved_game_record.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// The start of the message for a record number the file does not hold.
inline std::string NoSavedGameNumber(long n) {
    return "There is no saved game number " + std::to_string(n);
}

class RecordFile {
public:
    enum class ReadResult { Record, EndOfFile, Failed };

    // The byte offset where record n (from 1) starts: where record n - 1 ends.
    static constexpr std::uint64_t StartOf(std::uint64_t n) { return (n - 1) * layout::RecordSize; }

    explicit RecordFile(platform::FileServices& files) : files_(files) {}
    ~RecordFile() { (void)Close(); } // writers close explicitly and check
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for record access; with ReadWriteCreate a missing file is created empty.
    // Fails when the folder does not exist or the file cannot be opened so.
    platform::Status Open(const std::string& path,
                          platform::OpenMode mode = platform::OpenMode::ReadWriteCreate);
    // Record n (from 1): EndOfFile when the file holds no whole record n; the
    // target is then left as it was.
    ReadResult Read(long n, SavedGameRecord& record);
    // Records 1 to at most `max` read straight into table[1], table[2], ... in one read;
    // `count` receives the number of whole records read and `bytes` views the bytes
    // read in the table: the file's first bytes, up to `max` records' worth, a tail
    // shorter than a record included (it lies in table[count + 1], which the caller
    // empties once it no longer needs `bytes`). A read that fails part-way ends them
    // where it failed, and fails.
    platform::Status ReadFirst(int max, std::vector<SavedGameRecord>& table,
                               std::string_view& bytes, int& count);
    // Replaces bytes (n - 1) x 808 to n x 808 - 1; the file never gets shorter.
    platform::Status Write(long n, const SavedGameRecord& record);
    // The number of whole records in the file, and its size in bytes when `size` is
    // given (both from one look at the file).
    platform::Status CountRecords(std::uint64_t& records, std::uint64_t* size = nullptr);
    // The open file itself, for copies of whole ranges; only while open.
    platform::RandomAccessFile& File() {
        assert(file_);
        return *file_;
    }
    // Pushes the writes to the disk and closes; fails when they did not get there.
    platform::Status Close();

private:
    platform::FileServices& files_;
    platform::FileHandle file_;
    bool written_ = false;
};

} // namespace store
