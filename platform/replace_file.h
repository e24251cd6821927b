#pragma once
// Changing a file without risking it: the new content is written whole into a new
// temporary file beside the old one, pushed to the disk, and only then renamed over
// the old file in one step. Until that step the old file stays exactly as it was; on
// any failure the temporary file is deleted again.
//
// The temporary file is created by us alone: its name carries a random part no other
// writer can predict or share, and it is created exclusively, never through a link.
// A link standing at `path` is replaced by the new file; what it points to is left
// untouched. Temporary files of `path` that a run ended while writing left behind are
// removed first (FileServices::RemoveUnusedFiles), never one that is still written.

#include "platform/file_services.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Writes the new content into the temporary file.
using FillReplacement = std::function<Status(RandomAccessFile& temporary)>;

// The new file gets the permissions `access` names, by default those of the file it
// replaces (owner and group too, where allowed). Fails (with `path` untouched) when
// the content could not be written whole or the rename fails.
Status ReplaceFileWith(FileServices& files, const std::string& path, const FillReplacement& fill,
                       std::optional<NewFileAccess> access = std::nullopt);

// The same with the whole new content at hand.
Status ReplaceFileContent(FileServices& files, const std::string& path, const std::string& content,
                          std::optional<NewFileAccess> access = std::nullopt);

// True when `name` is that of a temporary file of ReplaceFileWith for a file named
// `fileName` (without regard to case).
bool IsTemporaryNameOf(const std::string& name, const std::string& fileName);

} // namespace platform
