#include "store/file_copy.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace store {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

// The source got shorter while it was copied.
platform::Status EndedEarly() {
    return platform::Status::Failure("The file ended before it was copied whole.");
}

bool AllZero(const char* bytes, std::size_t length) {
    return std::all_of(bytes, bytes + length, [](char c) { return c == 0; });
}

// Writes `length` bytes of at most a chunk into the new file `target` at `to`, unless
// they are all zero; `wrote` tells which.
platform::Status WriteChunk(platform::RandomAccessFile& target, std::uint64_t to, const char* bytes,
                            std::size_t length, bool& wrote) {
    wrote = !AllZero(bytes, length);
    return wrote ? target.WriteAt(to, bytes, length) : platform::Status();
}

} // namespace

platform::Status WriteIntoNewFile(platform::RandomAccessFile& target, std::uint64_t to,
                                  const char* bytes, std::size_t length) {
    for (std::size_t at = 0; at < length; at += ChunkSize) {
        bool wrote = false;
        if (platform::Status written =
                WriteChunk(target, to + at, bytes + at, std::min(ChunkSize, length - at), wrote);
            !written)
            return written;
    }
    return {};
}

platform::Status CopyIntoNewFile(platform::RandomAccessFile& source, std::uint64_t from,
                                 platform::RandomAccessFile& target, std::uint64_t to,
                                 std::uint64_t length) {
    // Left unset: only the bytes read into it are used.
    const std::unique_ptr<char[]> chunk(new char[ChunkSize]);
    const std::uint64_t stop = from + length;
    bool lastWritten = false; // the copy's last byte, so the target reaches its end
    for (std::uint64_t at = from; at < stop;) {
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        if (platform::Status found = source.DataExtent(at, start, end); !found)
            return found;
        start = std::max(start, at);
        if (start >= stop)
            break;
        if (end <= start)
            return EndedEarly();
        end = std::min(end, stop);
        for (at = start; at < end;) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(ChunkSize, end - at));
            std::size_t got = 0;
            if (platform::Status read = source.ReadAt(at, chunk.get(), want, got); !read)
                return read;
            if (got != want)
                return EndedEarly();
            bool wrote = false;
            if (platform::Status written =
                    WriteChunk(target, to + (at - from), chunk.get(), got, wrote);
                !written)
                return written;
            at += got;
            lastWritten = wrote && at == stop;
        }
    }
    if (lastWritten)
        return {};
    std::uint64_t size = 0;
    if (platform::Status sized = target.Size(size); !sized)
        return sized;
    if (size < to + length)
        return target.Resize(to + length);
    return {};
}

platform::Status BeginsWith(platform::RandomAccessFile& file, const char* bytes, std::size_t length,
                            bool& same) {
    // Larger chunks than a copy's: the 254 records a load shows take one read. Kept for
    // the next comparison, as every load makes one.
    constexpr std::size_t CompareChunk = 256 * 1024;
    thread_local std::vector<char> chunk(CompareChunk);
    same = true;
    for (std::size_t at = 0; same && at < length;) {
        const std::size_t want = std::min(CompareChunk, length - at);
        std::size_t got = 0;
        if (platform::Status read = file.ReadAt(at, chunk.data(), want, got); !read)
            return read;
        same = got == want && std::memcmp(chunk.data(), bytes + at, got) == 0;
        at += got;
    }
    return {};
}

platform::Status SameBytes(platform::RandomAccessFile& a, platform::RandomAccessFile& b,
                           std::uint64_t from, std::uint64_t length, bool& same) {
    same = true;
    if (length == 0) // the usual case at a load: the records were all the file held
        return {};
    // Left unset: only the bytes read into them are compared.
    const std::unique_ptr<char[]> chunkA(new char[ChunkSize]);
    const std::unique_ptr<char[]> chunkB(new char[ChunkSize]);
    const std::uint64_t stop = from + length;
    for (std::uint64_t at = from; same && at < stop;) {
        std::uint64_t startA = 0, endA = 0, startB = 0, endB = 0;
        if (platform::Status found = a.DataExtent(at, startA, endA); !found)
            return found;
        if (platform::Status found = b.DataExtent(at, startB, endB); !found)
            return found;
        startA = std::min(std::max(startA, at), stop);
        startB = std::min(std::max(startB, at), stop);
        if (startA != startB) {
            same = false;
            break;
        }
        const std::uint64_t end = std::min({endA, endB, stop});
        if (startA >= stop)
            break;
        if (end <= startA) {
            same = false; // a file that ended early
            break;
        }
        for (at = startA; same && at < end;) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(ChunkSize, end - at));
            std::size_t gotA = 0;
            std::size_t gotB = 0;
            if (platform::Status read = a.ReadAt(at, chunkA.get(), want, gotA); !read)
                return read;
            if (platform::Status read = b.ReadAt(at, chunkB.get(), want, gotB); !read)
                return read;
            same =
                gotA == want && gotB == want && std::memcmp(chunkA.get(), chunkB.get(), want) == 0;
            at += want;
        }
    }
    return {};
}

} // namespace store
