#include "store/record_file.h"

#include <algorithm>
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
    offset = static_cast<std::uint64_t>(n - 1) * RecordSize;
    return true;
}

} // namespace

platform::Status RecordFile::Open(const std::string& path, platform::OpenMode mode) {
    Close();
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
    // The records are read as one block: at most `max` records, whatever the file's size.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(max) * RecordSize);
    std::size_t got = 0;
    // A read that fails part-way still reports what it got before the failure.
    (void)file_->ReadAt(0, block.data(), block.size(), got);
    const int count = static_cast<int>(
        std::min<std::size_t>({got / RecordSize, static_cast<std::size_t>(max), table.size() - 1}));
    for (int n = 1; n <= count; ++n) {
        const auto* start = block.data() + static_cast<std::size_t>(n - 1) * RecordSize;
        std::copy_n(start, RecordSize, table[static_cast<std::size_t>(n)].bytes().begin());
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
