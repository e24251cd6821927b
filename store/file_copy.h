#pragma once
// Copies and compares between open files in chunks, so memory stays small whatever
// the size of the file; holes stay holes where the platform tells them.

#include "platform/file_services.h"

#include <cstdint>

namespace store {

// Copies `length` bytes of `source` from `from` into the new file `target` at `to`.
// The target is taken to hold zeros where nothing was written, so stretches of zeros
// are not written and the target is grown to its length at the end. Fails unless
// every byte got across.
platform::Status CopyIntoNewFile(platform::RandomAccessFile& source, std::uint64_t from,
                                 platform::RandomAccessFile& target, std::uint64_t to,
                                 std::uint64_t length);

// Writes the `length` bytes at `bytes` into the new file `target` at `to`, the same way:
// stretches of zeros are not written, and the caller grows the file to its length.
platform::Status WriteIntoNewFile(platform::RandomAccessFile& target, std::uint64_t to,
                                  const char* bytes, std::size_t length);

// Sets `same` to whether `file` begins with the `length` bytes at `bytes`.
platform::Status BeginsWith(platform::RandomAccessFile& file, const char* bytes, std::size_t length,
                            bool& same);

// Sets `same` to whether the `length` bytes of `a` and `b` from `from` on are equal. A
// stretch that is a hole in one and data in the other counts as different (where the
// platform tells holes), so that holes are not read.
platform::Status SameBytes(platform::RandomAccessFile& a, platform::RandomAccessFile& b,
                           std::uint64_t from, std::uint64_t length, bool& same);

} // namespace store
