#pragma once
// The bounded wait both lock backends share: a lock is asked for without blocking,
// again and again with short pauses, until it is taken or LockWait has passed.

#include "platform/status.h"

#include <functional>
#include <string>

namespace platform {

// Calls `attempt` until it answers anything but a failure of kind Busy (another
// holder); after LockWait the answer is HeldByAnotherProgram(file).
Status RetryWhileHeld(const std::string& file, const std::function<Status()>& attempt);

} // namespace platform
