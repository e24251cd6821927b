// What every platform's file services share: reading a whole file through Open.

#include "platform/file_services.h"

namespace platform {
namespace {

// Appends the file's bytes from `content.size()` on; the file's size is read first so
// that a file that does not change takes one read. Fails on an I/O error, with
// `content` holding what was read before it.
Status ReadToEnd(RandomAccessFile& file, std::string& content) {
    std::uint64_t size = 0;
    if (file.Size(size) && size > content.size() && size < content.max_size()) {
        const std::size_t start = content.size();
        content.resize(static_cast<std::size_t>(size));
        std::size_t got = 0;
        Status read = file.ReadAt(start, &content[start], content.size() - start, got);
        content.resize(start + got);
        if (!read)
            return read;
    }
    // Whatever the file grew by since its size was taken.
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        if (Status read = file.ReadAt(content.size(), buffer, sizeof buffer, got); !read)
            return read;
        if (got == 0)
            return {};
        content.append(buffer, got);
    }
}

} // namespace

Status FileServices::ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    auto file = Open(path, OpenMode::ReadOnly);
    if (!file)
        return file.status();
    return ReadToEnd(**file, content);
}

} // namespace platform
