#include "platform/posix_path.h"
#include "platform/text.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace platform {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name matches `name` without regard to case, or
// `name` itself when the folder holds none (or cannot be read). The exact spelling
// wins; among other spellings the first in byte order does, whatever order the
// folder lists them in.
std::string FindEntry(const std::string& folder, const std::string& name) {
    if (Exists(folder + "/" + name))
        return name;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return name;
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
            found = candidate;
    }
    ::closedir(dir);
    return found.empty() ? name : found;
}

} // namespace

std::string ResolvePosixPath(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);

    // An absolute path starts with an empty part. Empty parts in between come from
    // doubled separators, which the file system treats as one.
    const bool absolute = parts.size() > 1 && parts[0].empty();
    std::string resolved = absolute ? "/" : "";
    for (std::size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        const std::string folder = resolved.empty() ? "." : resolved;
        std::string entry = name;
        if (!name.empty() && name != "." && name != "..")
            entry = FindEntry(folder, name);
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += entry;
    }
    return resolved;
}

} // namespace platform
