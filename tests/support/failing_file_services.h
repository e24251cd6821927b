#pragma once
// File services like a disk that fills up: they pass everything to the real ones,
// but the files opened through them take only `writableBytes` bytes of writes in
// all; the write that crosses the limit writes what still fits and fails. Flushing,
// closing and renaming can be made to fail as well, and something else can happen to
// the disk just before the next file is created new.

#include "platform/file_services.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace testing_support {

class FailingFileServices final : public platform::FileServices {
public:
    explicit FailingFileServices(
        platform::FileServices& real,
        std::uint64_t writableBytes = std::numeric_limits<std::uint64_t>::max())
        : real_(real), writable_(writableBytes) {}

    // From now on the files take only `moreBytes` more bytes of writes.
    void LimitWrites(std::uint64_t moreBytes) { writable_ = written_ + moreBytes; }
    void FailFlush() { failFlush_ = true; }
    void FailClose() { failClose_ = true; }
    void FailRename() { failRename_ = true; }
    // Opens for reading alone are refused, as a file another program holds is (loads
    // read so; the writes open for writing).
    void FailReadOnlyOpens() { failReadOnlyOpens_ = true; }
    // `happen` runs once, just before the next CreateNew.
    void BeforeNextCreate(std::function<void()> happen) { beforeCreate_ = std::move(happen); }
    // Bytes written through the files so far, failed writes included.
    std::uint64_t BytesWritten() const { return written_; }

    platform::Expected<platform::FileHandle> Open(const std::string& path,
                                                  platform::OpenMode mode) override;
    platform::Expected<platform::FileHandle>
    CreateNew(const std::string& path, const platform::NewFileAccess& access) override;
    platform::Status RemoveFile(const std::string& path) override { return real_.RemoveFile(path); }
    void RemoveUnusedFiles(const std::string& beside,
                           const std::function<bool(const std::string&)>& ours) override {
        real_.RemoveUnusedFiles(beside, ours);
    }
    platform::Status HoldFolder(const std::string& folder) override {
        return real_.HoldFolder(folder);
    }
    platform::Status RenameOver(const std::string& from, const std::string& to) override {
        if (failRename_)
            return platform::Status::Failure(InjectedFailure);
        return real_.RenameOver(from, to);
    }
    platform::Status ReadWholeFile(const std::string& path, std::string& content) override {
        return real_.ReadWholeFile(path, content);
    }
    bool IsPlainFile(const std::string& path) override { return real_.IsPlainFile(path); }

    // The reason the injected faults give.
    static constexpr const char* InjectedFailure = "The test disk refused it.";

private:
    friend class FailingFile;
    platform::Expected<platform::FileHandle> Wrap(platform::Expected<platform::FileHandle> file);

    platform::FileServices& real_;
    std::uint64_t writable_;
    std::uint64_t written_ = 0;
    bool failFlush_ = false;
    bool failClose_ = false;
    bool failRename_ = false;
    bool failReadOnlyOpens_ = false;
    std::function<void()> beforeCreate_;
};

} // namespace testing_support
