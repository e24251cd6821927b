// What every platform's file services share: reading a whole file through Open, the
// permissions a copy may have, and which paths lie in the held folder.

#include "platform/file_services.h"
#include "platform/held_folder.h"
#include "platform/text.h"

#include <algorithm>

namespace platform {
namespace {

// Appends the file's bytes from `content.size()` on until the file ends or `content`
// holds more than `limit` bytes, which tells a file that goes on from one that ends
// there. The file's size is read first so that a file that does not change takes one
// read. Fails on an I/O error, with `content` holding what was read before it.
Status ReadPast(RandomAccessFile& file, std::size_t limit, std::string& content) {
    std::uint64_t size = 0;
    if (file.Size(size) && size > content.size()) {
        const std::size_t start = content.size();
        content.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit + 1)));
        std::size_t got = 0;
        Status read = file.ReadAt(start, &content[start], content.size() - start, got);
        content.resize(start + got);
        if (!read)
            return read;
    }
    // Whatever the file grew by since its size was taken, or all of a file whose size
    // says nothing (those in /proc say 0). Whole blocks: some of those files refuse a
    // read that is not.
    char buffer[65536];
    while (content.size() <= limit) {
        std::size_t got = 0;
        if (Status read = file.ReadAt(content.size(), buffer, sizeof buffer, got); !read)
            return read;
        if (got == 0)
            return {};
        content.append(buffer, got);
    }
    return {};
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// `path` without separators at its end.
std::string_view Trimmed(std::string_view path) {
    while (path.size() > 1 && IsSeparator(path.back()))
        path.remove_suffix(1);
    return path;
}

// `path` with one separator and without regard to case.
std::string FolderKey(std::string_view path) {
    std::string key(Trimmed(path));
    for (char& c : key) {
        if (c == '/')
            c = '\\';
    }
    return FoldedName(key);
}

} // namespace

std::string NameInFolder(const std::string& path, const std::string& folder) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos || separator + 1 == path.size() || folder.empty())
        return {};
    std::string name = path.substr(separator + 1);
    if (name == "." || name == ".." ||
        FolderKey(std::string_view(path).substr(0, separator)) != FolderKey(folder))
        return {};
    return name;
}

bool NoWiderThan(const FileAccess& copy, const FileAccess& source) {
    std::uint32_t allowed = source.mode & 0777;
    if (copy.group != source.group)
        allowed &= ~std::uint32_t{070};
    return copy.ownedByUser && (copy.mode & 07777 & ~allowed) == 0;
}

Status FileTooLarge() {
    return Status::Failure("The file is larger than the " + std::to_string(WholeFileLimit >> 20) +
                               " MiB that are read of a file of its kind.",
                           FailureKind::TooLarge);
}

Status FileServices::ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    auto file = Open(path, OpenMode::ReadOnly);
    if (!file)
        return file.status();
    if (Status read = ReadPast(**file, WholeFileLimit, content); !read)
        return read;
    if (content.size() <= WholeFileLimit)
        return {};
    content.resize(WholeFileLimit);
    return FileTooLarge();
}

} // namespace platform
