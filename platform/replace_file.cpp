#include "platform/replace_file.h"

#include <random>

namespace platform {
namespace {

// A name beside `path` that no other writer will pick: 64 random bits.
std::string TemporaryNameFor(const std::string& path) {
    static const char digits[] = "0123456789abcdef";
    // Made once per thread: opening a random source costs far more than drawing from it.
    thread_local std::random_device source;
    std::uint64_t bits = (static_cast<std::uint64_t>(source()) << 32) ^ source();
    std::string name = path + ".";
    for (int i = 0; i < 16; ++i, bits >>= 4)
        name += digits[bits & 15];
    return name + ".tmp";
}

// A few names are tried in case one is taken after all.
constexpr int NameAttempts = 4;

} // namespace

Status ReplaceFileWith(FileServices& files, const std::string& path, const FillReplacement& fill,
                       std::optional<std::uint32_t> mode) {
    std::string temporary = TemporaryNameFor(path);
    auto created = files.CreateNew(temporary, path, mode);
    for (int attempt = 1; !created && attempt < NameAttempts; ++attempt) {
        temporary = TemporaryNameFor(path);
        created = files.CreateNew(temporary, path, mode);
    }
    if (!created)
        return created.status();
    RandomAccessFile& target = **created;
    Status written = fill(target);
    if (written)
        written = target.Flush();
    Status closed = target.Close();
    if (written && !closed)
        written = closed;
    if (written)
        written = files.RenameOver(temporary, path);
    if (!written)
        (void)files.RemoveFile(temporary); // the failure that counts is the one above
    return written;
}

Status ReplaceFileContent(FileServices& files, const std::string& path, const std::string& content,
                          std::optional<std::uint32_t> mode) {
    return ReplaceFileWith(
        files, path,
        [&content](RandomAccessFile& target) {
            return target.WriteAt(0, content.data(), content.size());
        },
        mode);
}

} // namespace platform
