#include "store/record_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace store {
namespace {

constexpr std::uint64_t RecordSize = layout::RecordSize;

const platform::Status NotOpen = platform::Status::Failure("The file is not open.");

// The byte offset of record n (from 1); false when n names no record.
bool RecordOffset(long n, std::uint64_t& offset) {
    if (n < 1 || static_cast<std::uint64_t>(n - 1) >
                     std::numeric_limits<std::uint64_t>::max() / RecordSize - 1)
        return false;
    offset = RecordFile::StartOf(static_cast<std::uint64_t>(n));
    return true;
}

} // namespace

platform::Status RecordFile::Open(const std::string& path, platform::OpenMode mode) {
    (void)Close(); // writers close and check before they open again
    auto opened = files_.Open(path, mode);
    if (!opened)
        return opened.status();
    file_ = std::move(*opened);
    return {};
}

RecordFile::ReadResult RecordFile::Read(long n, SavedGameRecord& record) {
    std::uint64_t offset = 0;
    if (!file_ || !RecordOffset(n, offset))
        return ReadResult::Failed;
    SavedGameRecord::Bytes bytes;
    std::size_t got = 0;
    if (!file_->ReadAt(offset, bytes.data(), bytes.size(), got))
        return ReadResult::Failed;
    if (got < bytes.size())
        return ReadResult::EndOfFile;
    record.bytes() = bytes;
    return ReadResult::Record;
}

int RecordFile::ReadFirst(int max, std::vector<SavedGameRecord>& table) {
    if (!file_ || max < 1)
        return 0;
    const int most =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(max), table.size() - 1));
    // The records are read a few at a time into a small buffer: at most `max` records,
    // whatever the file's size, with no block of them all to allocate and clear.
    constexpr int RecordsPerRead = 16;
    std::uint8_t buffer[RecordsPerRead * RecordSize];
    int count = 0;
    while (count < most) {
        const int wanted = std::min(RecordsPerRead, most - count);
        std::size_t got = 0;
        // A read that fails part-way still reports what it got before the failure.
        const platform::Status read =
            file_->ReadAt(static_cast<std::uint64_t>(count) * RecordSize, buffer,
                          static_cast<std::size_t>(wanted) * RecordSize, got);
        const int whole = static_cast<int>(
            std::min<std::size_t>(got / RecordSize, static_cast<std::size_t>(wanted)));
        for (int i = 0; i < whole; ++i) {
            std::memcpy(table[static_cast<std::size_t>(count + i + 1)].bytes().data(),
                        buffer + static_cast<std::size_t>(i) * RecordSize, RecordSize);
        }
        count += whole;
        if (!read || whole < wanted)
            break;
    }
    return count;
}

platform::Status RecordFile::Write(long n, const SavedGameRecord& record) {
    std::uint64_t offset = 0;
    if (!file_)
        return NotOpen;
    if (!RecordOffset(n, offset))
        return platform::Status::Failure(NoSavedGameNumber(n) + ".");
    written_ = true;
    return file_->WriteAt(offset, record.bytes().data(), record.bytes().size());
}

platform::Status RecordFile::CountRecords(std::uint64_t& records) {
    if (!file_)
        return NotOpen;
    std::uint64_t size = 0;
    platform::Status sized = file_->Size(size);
    records = size / RecordSize;
    return sized;
}

platform::Status RecordFile::Close() {
    if (!file_)
        return {};
    // Only a file that was written has anything to push to the disk.
    platform::Status flushed = written_ ? file_->Flush() : platform::Status();
    platform::Status closed = file_->Close();
    file_.reset();
    written_ = false;
    return flushed ? closed : flushed;
}

} // namespace store
