#pragma once
// File services over a map of file contents, so the fuzz targets read their input
// without touching the disk. Paths are plain keys; folders and links are not modelled.
// A file's content, once the file is gone, keeps its storage for the next files of the
// process, so a run allocates no file-sized memory (under AddressSanitizer a block past
// 128 KiB is mapped and unmapped on every allocation).

#include "platform/file_services.h"

#include <map>
#include <memory>
#include <string>

namespace fuzzing {

class MemoryFileServices final : public platform::FileServices {
public:
    // A new empty file at `path` (replacing one there); its content, to be filled.
    std::string& Put(const std::string& path);
    // The content of `path`, read in place; null when no such file exists.
    const std::string* Content(const std::string& path) const;

    platform::Expected<platform::FileHandle> Open(const std::string& path,
                                                  platform::OpenMode mode) override;
    platform::Expected<platform::FileHandle>
    CreateNew(const std::string& path, const platform::NewFileAccess& access) override;
    platform::Status RemoveFile(const std::string& path) override;
    platform::Status RenameOver(const std::string& from, const std::string& to) override;
    bool IsPlainFile(const std::string& path) override;

private:
    // Shared with the open files, so a file removed while open stays readable.
    std::map<std::string, std::shared_ptr<std::string>> files_;
};

} // namespace fuzzing
