#pragma once
// The saved-game file as a file of fixed 808-byte records, numbered from 1.

#include "platform/file_services.h"
#include "store/saved_game_record.h"

#include <cstdint>
#include <memory>
#include <string>

namespace store {

// The byte offset of record n (from 1); false when n names no record.
bool RecordOffset(long n, std::uint64_t& offset);

class RecordFile {
public:
    enum class ReadResult { Record, EndOfFile, Failed };

    explicit RecordFile(platform::FileServices& files) : files_(files) {}
    ~RecordFile() { Close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading and writing; a missing file is created empty. Fails when
    // the folder does not exist or the file cannot be opened.
    bool Open(const std::string& path);
    // Record n (from 1): EndOfFile when the file holds no whole record n; the
    // target is then left as it was.
    ReadResult Read(long n, SavedGameRecord& record);
    // Replaces bytes (n - 1) x 808 to n x 808 - 1; the file never gets shorter.
    bool Write(long n, const SavedGameRecord& record);
    // Pushes the writes to the disk and closes; false when they did not get there.
    bool Close();

private:
    platform::FileServices& files_;
    std::unique_ptr<platform::RandomAccessFile> file_;
    bool written_ = false;
};

} // namespace store
