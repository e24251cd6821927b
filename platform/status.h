#pragma once
// Results of the things that can be expected to fail (a file that cannot be opened, a
// full disk): success, or a failure that carries the system's own reason, so the user
// learns why and not a guess.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class Status {
public:
    // Success.
    Status() = default;
    static Status Failure(std::string reason) {
        Status failed;
        failed.failed_ = true;
        failed.reason_ = std::move(reason);
        return failed;
    }

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    // The system's text for a failure; empty for success.
    const std::string& Reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

// The failure of the last system call made by this thread, in the system's words
// (errno on POSIX, GetLastError on Windows).
Status SystemFailure();

// A value, or the failure that kept it from being made.
template <class T> class Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Status failure) : status_(std::move(failure)) { assert(!status_.Ok()); }

    explicit operator bool() const { return status_.Ok(); }
    const Status& status() const { return status_; }
    T& operator*() {
        assert(value_);
        return *value_;
    }
    T* operator->() { return &**this; }

private:
    std::optional<T> value_;
    Status status_;
};

} // namespace platform
