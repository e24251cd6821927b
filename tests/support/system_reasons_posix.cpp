#include "tests/support/system_reasons.h"

#include "platform/status.h"

#include <cerrno>

namespace testing_support {

std::string MissingFolderReason() {
    errno = ENOENT;
    return platform::SystemFailure().Reason();
}

} // namespace testing_support
