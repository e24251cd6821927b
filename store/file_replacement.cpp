/*
 * Builds a replacement for a file from its old content and puts it in place under the same name.
 * ReplaceFile opens the old file read-only, learns its size, and inside platform::ReplaceFileWith
 * passes the old file, its size and the new target to the caller's fill. CopyBytes is a helper a
 * fill can use to carry a range of the old file across in bounded chunks.
 */
#include "store/file_replacement.h"

#include "platform/replace_file.h"

#include <algorithm>
#include <vector>

namespace store {

std::string ReplacementName(const std::string& path) {
    return path + ".new";
}

bool CopyBytes(platform::RandomAccessFile& source, std::uint64_t from,
               platform::RandomAccessFile& target, std::uint64_t to, std::uint64_t length) {
    // The buffer is capped at 64 KiB, so memory stays small for any length; a zero length gives an
    // empty buffer, the loop never runs and the result is true.
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(length, 64 * 1024)));
    for (std::uint64_t done = 0; done < length;) {
        const auto chunk =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - done));
        std::size_t got = 0;
        // A short read counts as failure, so a source that ends before from + length fails instead
        // of copying less.
        if (!source.ReadAt(from + done, buffer.data(), chunk, got) || got != chunk)
            return false;
        if (!target.WriteAt(to + done, buffer.data(), chunk).Ok())
            return false;
        done += chunk;
    }
    return true;
}

bool ReplaceFile(platform::FileServices& files, const std::string& path, const FillNewFile& fill) {
    auto old = files.Open(path, platform::OpenMode::ReadOnly);
    std::uint64_t oldSize = 0;
    if (!old || !(*old)->Size(oldSize))
        return false;
    return platform::ReplaceFileWith(files, path,
                                     [&](platform::RandomAccessFile& target) {
                                         // The fill runs before Close because it reads through the
                                         // old file.
                                         const bool filled = fill(**old, oldSize, target);
                                         // The old file cannot be replaced while it is open.
                                         (*old)->Close();
                                         return filled ? platform::Status()
                                                       : platform::Status::Failure("not filled");
                                     })
        .Ok();
}

} // namespace store
