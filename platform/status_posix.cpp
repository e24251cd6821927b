#include "platform/status.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// strerror_r comes in two forms: the XSI one fills the buffer, the GNU one may return
// a text of its own instead.
[[maybe_unused]] const char* DescribedBy(int /*filled*/, const char* buffer) {
    return buffer;
}
[[maybe_unused]] const char* DescribedBy(const char* text, const char* /*buffer*/) {
    return text;
}

FailureKind KindOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FailureKind::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
        return FailureKind::Refused;
    case EWOULDBLOCK:
    case ETXTBSY:
        return FailureKind::Busy;
    default:
        return FailureKind::Other;
    }
}

} // namespace

Status SystemFailure() {
    const int error = errno;
    char buffer[256] = "";
    return Status::Failure(DescribedBy(::strerror_r(error, buffer, sizeof buffer), buffer),
                           KindOf(error));
}

} // namespace platform
