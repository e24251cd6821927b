/*
 * RecordFile treats the open file as a run of fixed-size records numbered from 1, where record n
 * starts at StartOf(n). Open must come first, because Read, ReadFirst, Write and CountRecords all
 * fail while no file is held. Reads and writes go straight to ReadAt and WriteAt at the computed
 * offsets. written_ records that Write was called, so that Close flushes only when needed and then
 * forgets the handle.
 */
#include "store/record_file.h"

#include <algorithm>
#include <limits>

namespace store {
namespace {

constexpr std::uint64_t RecordSize = layout::RecordSize;

const platform::Status NotOpen = platform::Status::Failure("The file is not open.");

// The byte offset of record n (from 1); false when n names no record.
bool RecordOffset(long n, std::uint64_t& offset) {
    // The test allows only n whose record end n × 808 still fits in 64 bits, so the offset can't
    // wrap. For example, n = 1 gives 0 and n = 3 gives 1616; n = 0 and negative n are refused.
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
    // A short read leaves `record` untouched, because the bytes land in a local buffer and are
    // copied only after a whole record arrives.
    if (got < bytes.size())
        return ReadResult::EndOfFile;
    record.bytes() = bytes;
    return ReadResult::Record;
}

platform::Status RecordFile::ReadFirst(int max, std::vector<SavedGameRecord>& table,
                                       std::string_view& bytes, int& count) {
    count = 0;
    bytes = {};
    if (!file_)
        return NotOpen;
    // table[0] is never filled, so at most size() − 1 records fit; a negative max reads none. For
    // example, max 300 with a table of 255 gives 254.
    const int most =
        std::max(0, static_cast<int>(std::min<std::size_t>(
                        static_cast<std::size_t>(std::max(max, 0)), table.size() - 1)));
    std::uint64_t size = 0;
    if (platform::Status sized = file_->Size(size); !sized)
        return sized;
    // The records lie one after the other in the table, as in the file, so the file's
    // bytes are read into them with no copy between.
    static_assert(sizeof(SavedGameRecord) == RecordSize, "a record is its bytes alone");
    char* const first = reinterpret_cast<char*>(table.data() + 1);
    // With a 2000-byte file and most = 254, want is 2000, count becomes 2, and a 384-byte tail
    // lies in table[3].
    const auto want = static_cast<std::size_t>(
        std::min<std::uint64_t>(size, static_cast<std::uint64_t>(most) * RecordSize));
    std::size_t got = 0;
    const platform::Status read = file_->ReadAt(0, first, want, got);
    // Clamping keeps the view within what was asked for, whatever ReadAt reports.
    got = std::min(got, want);
    bytes = std::string_view(first, got);
    count = static_cast<int>(got / RecordSize);
    return read;
}

platform::Status RecordFile::Write(long n, const SavedGameRecord& record) {
    std::uint64_t offset = 0;
    if (!file_)
        return NotOpen;
    if (!RecordOffset(n, offset))
        return platform::Status::Failure(NoSavedGameNumber(n) + ".");
    // The flag is set before the write, so even a failed or partial write is flushed at Close.
    written_ = true;
    return file_->WriteAt(offset, record.bytes().data(), record.bytes().size());
}

platform::Status RecordFile::CountRecords(std::uint64_t& records, std::uint64_t* size) {
    if (!file_)
        return NotOpen;
    std::uint64_t bytes = 0;
    platform::Status sized = file_->Size(bytes);
    // records and *size are set even when Size fails, from whatever value bytes holds, so callers
    // must check the status.
    records = bytes / RecordSize;
    if (size != nullptr)
        *size = bytes;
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
    // A failed flush is reported ahead of the close result; either way the handle is released and
    // the flag cleared.
    return flushed ? closed : flushed;
}

} // namespace store
