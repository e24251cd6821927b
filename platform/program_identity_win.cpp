/*
 * Asks Windows for the executable's full name, doubling the buffer while the name is cut to fit,
 * and keeps what comes before its last backslash, or "." when the name cannot be had.
 */
#include "platform/program_identity.h"

#include <windows.h>

#include <vector>

namespace platform {

std::string ProgramFolder() {
    std::vector<char> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return ".";
        if (length < name.size()) {
            const std::string path(name.data(), length);
            const std::size_t slash = path.find_last_of('\\');
            // For example, "C:\Programs\Velkaro\velkaro.exe" gives "C:\Programs\Velkaro".
            return slash == std::string::npos ? "." : path.substr(0, slash);
        }
        name.resize(name.size() * 2); // the name was cut to fit; try a larger buffer
    }
}

} // namespace platform
