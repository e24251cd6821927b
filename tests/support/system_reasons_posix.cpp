#include "tests/support/system_reasons.h"

#include "platform/status.h"

#include <cerrno>

namespace testing_support {

std::string MissingFolderReason() {
    errno = ENOENT;
    return platform::SystemFailure().Reason();
}

// Said by our file services, which open the folder and find it no file.
std::string FolderAsFileReason() {
    return "A folder stands where the file should be.";
}

} // namespace testing_support
