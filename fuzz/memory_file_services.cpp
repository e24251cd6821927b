/*
 * Serves files from a map of shared strings: Open and CreateNew wrap a path's string in a
 * MemoryFile whose reads and writes act on that string directly, so a later Content call sees what
 * was written. Every content comes from NewContent, whose shared_ptr deleter clears the string and
 * parks it in a process-wide spare list instead of freeing it, and the next new file takes it
 * back. Removing and renaming only drop or move map entries, and an open MemoryFile keeps its
 * content alive after its path is gone.
 */
#include "fuzz/memory_file_services.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace fuzzing {
namespace {

using platform::Status;

// The one failure returned for any path not in the map, of kind Missing.
const Status NoSuchFile = Status::Failure("No such file.", platform::FailureKind::Missing);

class MemoryFile final : public platform::RandomAccessFile {
public:
    explicit MemoryFile(std::shared_ptr<std::string> content) : content_(std::move(content)) {}

    Status ReadAt(std::uint64_t offset, void* buffer, std::size_t length,
                  std::size_t& got) override {
        // A read at or past the end succeeds with got 0; near the end it gives what is left, so 10
        // bytes asked at offset 95 of 100 give 5.
        got = 0;
        if (offset >= content_->size())
            return {};
        got = static_cast<std::size_t>(std::min<std::uint64_t>(length, content_->size() - offset));
        std::memcpy(buffer, content_->data() + offset, got);
        return {};
    }

    Status WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
        // The sum is checked for wrap-around before anything is resized, so an offset near the top
        // of the 64-bit range fails instead of writing at a small offset.
        const std::uint64_t end = offset + length;
        if (end < offset || end > content_->max_size())
            return Status::Failure("File too large.");
        // Bytes past the end are appended, not first zeroed and then overwritten; a gap
        // before them reads as zeros, as on a disk.
        if (content_->size() < offset)
            content_->resize(static_cast<std::size_t>(offset));
        const auto* bytes = static_cast<const char*>(buffer);
        // inside is how many bytes overwrite existing content, and the rest is appended: 8 bytes
        // at offset 6 of a 10-byte content copy 4 in and append 4.
        const std::size_t inside =
            static_cast<std::size_t>(std::min<std::uint64_t>(length, content_->size() - offset));
        std::memcpy(content_->data() + offset, bytes, inside);
        content_->append(bytes + inside, length - inside);
        return {};
    }

    Status Size(std::uint64_t& size) override {
        size = content_->size();
        return {};
    }
    Status Resize(std::uint64_t size) override {
        if (size > content_->max_size())
            return Status::Failure("File too large.");
        // Growing pads with zero bytes and shrinking drops the tail, as std::string::resize does.
        content_->resize(static_cast<std::size_t>(size));
        return {};
    }
    // Nothing is buffered, so flushing and closing have nothing to do.
    Status Flush() override { return {}; }
    Status Close() override { return {}; }

private:
    std::shared_ptr<std::string> content_;
};

// Contents of files that are gone, emptied, with their storage.
std::vector<std::unique_ptr<std::string>>& SpareContents() {
    // A function-local static lives for the whole process, so the parked strings outlive each
    // MemoryFileServices and are reused across runs.
    static std::vector<std::unique_ptr<std::string>> spare;
    return spare;
}

std::shared_ptr<std::string> NewContent() {
    auto& spare = SpareContents();
    std::unique_ptr<std::string> content;
    if (spare.empty()) {
        content = std::make_unique<std::string>();
    } else {
        content = std::move(spare.back());
        spare.pop_back();
    }
    // The deleter runs once the last map entry and handle let go. It keeps the string's capacity
    // instead of freeing it, and the next NewContent takes the most recently parked string first.
    return std::shared_ptr<std::string>(content.release(), [](std::string* gone) {
        gone->clear();
        SpareContents().emplace_back(gone);
    });
}

} // namespace

std::string& MemoryFileServices::Put(const std::string& path) {
    // Assigning drops the old pointer; if no open handle holds it, its string goes back to the
    // spare list.
    auto& content = files_[path];
    content = NewContent();
    return *content;
}

const std::string* MemoryFileServices::Content(const std::string& path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : it->second.get();
}

platform::Expected<platform::FileHandle> MemoryFileServices::Open(const std::string& path,
                                                                  platform::OpenMode mode) {
    auto it = files_.find(path);
    if (it == files_.end()) {
        // Only ReadWriteCreate makes a missing file; any other mode fails with NoSuchFile.
        if (mode != platform::OpenMode::ReadWriteCreate)
            return NoSuchFile;
        it = files_.emplace(path, NewContent()).first;
    }
    return platform::FileHandle(std::make_unique<MemoryFile>(it->second));
}

platform::Expected<platform::FileHandle>
MemoryFileServices::CreateNew(const std::string& path, const platform::NewFileAccess& /*access*/) {
    // Fails on any existing path; the access argument is not used.
    if (files_.count(path) != 0)
        return Status::Failure("File exists.");
    return Open(path, platform::OpenMode::ReadWriteCreate);
}

Status MemoryFileServices::RemoveFile(const std::string& path) {
    return files_.erase(path) > 0 ? Status() : NoSuchFile;
}

Status MemoryFileServices::RenameOver(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end())
        return NoSuchFile;
    // The pointer is copied before the entry is erased so the content survives; a file already at
    // the target is replaced and its old content released.
    auto content = it->second;
    files_.erase(it);
    files_[to] = std::move(content);
    return {};
}

// Any path in the map counts as a plain file, since no folders are kept.
bool MemoryFileServices::IsPlainFile(const std::string& path) {
    return files_.find(path) != files_.end();
}

} // namespace fuzzing
