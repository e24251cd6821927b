#pragma once
// Changing a file without risking it: the new content is written whole into a
// temporary file beside the old one, pushed to the disk, and only then renamed over
// the old file in one step. Until that step the old file stays exactly as it was; on
// any failure the temporary file is deleted again.

#include "platform/file_services.h"

#include <functional>
#include <string>

namespace platform {

// Writes the new content into the temporary file; false when it could not be
// written whole.
using FillReplacement = std::function<bool(RandomAccessFile& temporary)>;

// `temporary` names the file written first; it must lie in the same folder as
// `path`, so the rename stays within one file system. False (with `path` untouched)
// when the content could not be written whole or the rename fails.
bool ReplaceFileWith(FileServices& files, const std::string& path, const std::string& temporary,
                     const FillReplacement& fill);

// The same with the whole new content at hand.
bool ReplaceFileContent(FileServices& files, const std::string& path, const std::string& temporary,
                        const std::string& content);

} // namespace platform
