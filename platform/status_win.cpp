#include "platform/status.h"

#include <windows.h>

namespace platform {

Status SystemFailure() {
    const DWORD error = ::GetLastError();
    char text[512] = "";
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof text, nullptr);
    // The system's texts end with a line break; the user sees the sentence.
    while (length > 0 &&
           (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        --length;
    if (length == 0)
        return Status::Failure("system error " + std::to_string(error));
    return Status::Failure(std::string(text, length));
}

} // namespace platform
