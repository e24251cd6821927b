#pragma once
// Changing a file without risking it: the new content is written whole into a new
// temporary file beside the old one, pushed to the disk, and only then renamed over
// the old file in one step. Until that step the old file stays exactly as it was; on
// any failure the temporary file is deleted again.
//
// The temporary file is created by us alone: its name carries a random part no other
// writer can predict or share, and it is created exclusively, never through a link.
// A link standing at `path` is replaced by the new file; what it points to is left
// untouched.

#include "platform/file_services.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Writes the new content into the temporary file.
using FillReplacement = std::function<Status(RandomAccessFile& temporary)>;

// The new file gets `mode` when given, else the old file's permissions (owner and
// group too, where allowed). Fails (with `path` untouched) when the content could not
// be written whole or the rename fails.
Status ReplaceFileWith(FileServices& files, const std::string& path, const FillReplacement& fill,
                       std::optional<std::uint32_t> mode = std::nullopt);

// The same with the whole new content at hand.
Status ReplaceFileContent(FileServices& files, const std::string& path, const std::string& content,
                          std::optional<std::uint32_t> mode = std::nullopt);

} // namespace platform
