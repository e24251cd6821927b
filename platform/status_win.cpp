/*
 * Turns the thread's last Windows error into a failed Status carrying the system's message text,
 * with its trailing line breaks and blanks cut, and a coarse kind from KindOf; when the system
 * gives no text, the message is "system error" and the code instead.
 */
#include "platform/status.h"

#include <windows.h>

namespace platform {
namespace {

// Codes not listed here all fall to Other.
FailureKind KindOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return FailureKind::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return FailureKind::Refused;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FailureKind::Busy;
    default:
        return FailureKind::Other;
    }
}

} // namespace

Status SystemFailure() {
    // Read before any other call, as later system calls may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    char text[512] = "";
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof text, nullptr);
    // The system's texts end with a line break; the user sees the sentence.
    while (length > 0 &&
           (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        --length;
    if (length == 0)
        return Status::Failure("system error " + std::to_string(error), KindOf(error));
    return Status::Failure(std::string(text, length), KindOf(error));
}

} // namespace platform
