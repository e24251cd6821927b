#pragma once
// The saved-game file changed without risking it (see platform/replace_file.h): the
// new content, built from the old file, is written beside it and renamed over it.

#include "platform/file_services.h"

#include <cstdint>
#include <functional>
#include <string>

namespace store {

// Writes the new content into `target`, reading what it needs of the old file
// (`oldSize` bytes). False when the content could not be written whole.
using FillNewFile = std::function<bool(platform::RandomAccessFile& old, std::uint64_t oldSize,
                                       platform::RandomAccessFile& target)>;

// The name of the temporary file used for `path`: in the same folder, so that the
// rename stays within one file system.
std::string ReplacementName(const std::string& path);

// False (with `path` untouched) when the old file cannot be read, the content not be
// written whole, or the rename fails.
bool ReplaceFile(platform::FileServices& files, const std::string& path, const FillNewFile& fill);

// Copies `length` bytes from `source` at `from` to `target` at `to`; false unless all
// of them got across.
bool CopyBytes(platform::RandomAccessFile& source, std::uint64_t from,
               platform::RandomAccessFile& target, std::uint64_t to, std::uint64_t length);

} // namespace store
