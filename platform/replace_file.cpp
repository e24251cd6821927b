#include "platform/replace_file.h"

namespace platform {

bool ReplaceFileWith(FileServices& files, const std::string& path, const std::string& temporary,
                     const FillReplacement& fill) {
    auto target = files.Open(temporary, OpenMode::CreateTruncate);
    if (!target)
        return false;
    bool written = fill(*target) && target->Flush();
    written = target->Close() && written;
    if (written && files.RenameOver(temporary, path))
        return true;
    files.RemoveFile(temporary);
    return false;
}

bool ReplaceFileContent(FileServices& files, const std::string& path, const std::string& temporary,
                        const std::string& content) {
    return ReplaceFileWith(files, path, temporary, [&content](RandomAccessFile& target) {
        return target.WriteAt(0, content.data(), content.size());
    });
}

} // namespace platform
