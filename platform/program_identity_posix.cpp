/*
 * Finds the executable's folder by reading the /proc/self/exe link, doubling the buffer until the
 * name fits, and turns each "/" into "\" to give the program's own form, or "." when the link
 * cannot be read.
 */
#include "platform/program_identity.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string ProgramFolder() {
    std::vector<char> name(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", name.data(), name.size());
        if (length < 0)
            return ".";
        if (static_cast<std::size_t>(length) < name.size()) {
            std::string path(name.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.find_last_of('/');
            // For example, "/opt/velkaro/velkaro" becomes "\opt\velkaro".
            path.erase(slash == std::string::npos ? 0 : slash);
            for (char& c : path) {
                if (c == '/')
                    c = '\\';
            }
            return path;
        }
        name.resize(name.size() * 2); // the name was cut to fit; try a larger buffer
    }
}

} // namespace platform
