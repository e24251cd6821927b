#pragma once
// Who the running program is: the folder its executable lies in and its title,
// which together name the settings file beside it.

#include <string>

namespace platform {

// The folder holding the running program's executable, in the program's own form
// ("C:\Programs\Velkaro"; on POSIX "\opt\velkaro"), without a trailing backslash.
std::string ProgramFolder();

inline std::string ProgramTitle() {
    return "Velkaro";
}

} // namespace platform
