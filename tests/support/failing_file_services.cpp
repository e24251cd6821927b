/*
 * Wraps real file services so that writes can run out of room, and flush, close or read-only opens
 * can fail. Open and CreateNew return a FailingFile around the real handle. Each such file charges
 * its writes against counters held by the FailingFileServices that made it, so one budget is
 * shared by every file opened through that object, and the object must outlive those files. Reads,
 * size, resize, access and data-extent queries pass straight through to the real file.
 */
#include "tests/support/failing_file_services.h"

#include <algorithm>
#include <utility>

namespace testing_support {

using platform::Status;

class FailingFile final : public platform::RandomAccessFile {
public:
    FailingFile(platform::FileHandle real, FailingFileServices& services)
        : real_(std::move(real)), services_(services) {}

    Status ReadAt(std::uint64_t offset, void* buffer, std::size_t length,
                  std::size_t& got) override {
        // Reads are never failed and never counted.
        return real_->ReadAt(offset, buffer, length, got);
    }

    Status WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
        // What remains of the budget, held at zero once the written count has passed it. For
        // example, with a budget of 1000 and 900 already written, a 200-byte write has 100 bytes
        // of room.
        const std::uint64_t room =
            services_.writable_ - std::min(services_.writable_, services_.written_);
        const auto fits = static_cast<std::size_t>(std::min<std::uint64_t>(room, length));
        // The full length is counted even when only part of it is written. In the example above,
        // 200 is counted, 100 bytes reach the file, and the call fails.
        services_.written_ += length;
        if (fits > 0) {
            // A real failure is returned before the injected one is.
            if (Status written = real_->WriteAt(offset, buffer, fits); !written)
                return written;
        }
        // Bytes that fit stay written even though the call reports failure.
        if (fits != length)
            return Status::Failure(FailingFileServices::InjectedFailure);
        return {};
    }

    Status Size(std::uint64_t& size) override { return real_->Size(size); }
    Status Resize(std::uint64_t size) override { return real_->Resize(size); }
    Status Access(platform::FileAccess& access) override { return real_->Access(access); }
    Status DataExtent(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
        return real_->DataExtent(from, start, end);
    }
    Status Flush() override {
        // An injected failure skips the real flush entirely.
        if (services_.failFlush_)
            return Status::Failure(FailingFileServices::InjectedFailure);
        return real_->Flush();
    }
    Status Close() override {
        // The real file is closed before any failure is injected, so the handle is released either
        // way.
        Status closed = real_->Close();
        if (services_.failClose_)
            return Status::Failure(FailingFileServices::InjectedFailure);
        return closed;
    }

private:
    platform::FileHandle real_;
    // Its counters and failure switches apply to this file, so it must outlive the file.
    FailingFileServices& services_;
};

platform::Expected<platform::FileHandle>
FailingFileServices::Wrap(platform::Expected<platform::FileHandle> file) {
    // A failed open is passed back as it is, without a wrapper.
    if (!file)
        return file;
    return platform::FileHandle(std::make_unique<FailingFile>(std::move(*file), *this));
}

platform::Expected<platform::FileHandle> FailingFileServices::Open(const std::string& path,
                                                                   platform::OpenMode mode) {
    // Only read-only opens are refused, and these are marked as Refused.
    if (failReadOnlyOpens_ && mode == platform::OpenMode::ReadOnly)
        return platform::Status::Failure(InjectedFailure, platform::FailureKind::Refused);
    return Wrap(real_.Open(path, mode));
}

platform::Expected<platform::FileHandle>
FailingFileServices::CreateNew(const std::string& path, const platform::NewFileAccess& access) {
    if (beforeCreate_)
        std::exchange(beforeCreate_, nullptr)();
    return Wrap(real_.CreateNew(path, access));
}

} // namespace testing_support
