#pragma once
// The rest of an open file read into memory, shared by the platforms' ReadWholeFile.

#include "platform/file_services.h"

#include <string>

namespace platform {

// Appends the file's bytes from `content.size()` on; the file's size is read first so
// that a file that does not change takes one read. Fails on an I/O error, with
// `content` holding what was read before it.
Status ReadToEnd(RandomAccessFile& file, std::string& content);

} // namespace platform
