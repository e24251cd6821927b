#pragma once
// Results of the things that can be expected to fail (a file that cannot be opened, a
// full disk): success, or a failure that carries the system's own reason, so the user
// learns why and not a guess.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// What kind of failure a Status is, for the callers that act on the difference (a
// missing file is created, a refused one reported); the reason stays the system's text.
enum class FailureKind {
    None,     // success
    Missing,  // the file or a folder on its path does not exist
    Refused,  // access denied, or a read-only file system
    Busy,     // another program holds the file or its lock
    TooLarge, // longer than the program reads
    Other,
};

class [[nodiscard]] Status {
public:
    // Success.
    Status() = default;
    static Status Failure(std::string reason, FailureKind kind = FailureKind::Other) {
        Status failed;
        failed.kind_ = kind == FailureKind::None ? FailureKind::Other : kind;
        failed.reason_ = std::move(reason);
        return failed;
    }

    bool Ok() const { return kind_ == FailureKind::None; }
    explicit operator bool() const { return Ok(); }
    FailureKind Kind() const { return kind_; }
    // The system's text for a failure; empty for success.
    const std::string& Reason() const { return reason_; }

private:
    FailureKind kind_ = FailureKind::None;
    std::string reason_;
};

// The failure of the last system call made by this thread, in the system's words
// (errno on POSIX, GetLastError on Windows).
Status SystemFailure();

// A value, or the failure that kept it from being made.
template <class T> class [[nodiscard]] Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Status failure) : status_(std::move(failure)) { assert(!status_.Ok()); }

    explicit operator bool() const { return status_.Ok(); }
    const Status& status() const { return status_; }
    T& operator*() {
        assert(value_);
        return *value_;
    }
    const T& operator*() const {
        assert(value_);
        return *value_;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

private:
    std::optional<T> value_;
    Status status_;
};

} // namespace platform
