#include "store/record_file.h"

#include <limits>

namespace store {

bool RecordOffset(long n, std::uint64_t& offset) {
    constexpr std::uint64_t size = layout::RecordSize;
    if (n < 1 ||
        static_cast<std::uint64_t>(n - 1) > std::numeric_limits<std::uint64_t>::max() / size - 1)
        return false;
    offset = static_cast<std::uint64_t>(n - 1) * size;
    return true;
}

bool RecordFile::Open(const std::string& path) {
    Close();
    auto opened = files_.Open(path, platform::OpenMode::ReadWriteCreate);
    written_ = false;
    if (!opened)
        return false;
    file_ = std::move(*opened);
    return true;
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

bool RecordFile::Write(long n, const SavedGameRecord& record) {
    std::uint64_t offset = 0;
    if (!file_ || !RecordOffset(n, offset))
        return false;
    written_ = true;
    return file_->WriteAt(offset, record.bytes().data(), record.bytes().size()).Ok();
}

bool RecordFile::Close() {
    if (!file_)
        return true;
    // Only a file that was written has anything to push to the disk.
    bool flushed = !written_ || file_->Flush();
    bool closed = file_->Close().Ok();
    file_.reset();
    written_ = false;
    return flushed && closed;
}

} // namespace store
