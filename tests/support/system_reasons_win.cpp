#include "tests/support/system_reasons.h"

#include "platform/status.h"

#include <windows.h>

namespace testing_support {

std::string MissingFolderReason() {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return platform::SystemFailure().Reason();
}

// The system refuses to open a folder as a file.
std::string FolderAsFileReason() {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return platform::SystemFailure().Reason();
}

} // namespace testing_support
