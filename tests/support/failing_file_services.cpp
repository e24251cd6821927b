#include "tests/support/failing_file_services.h"

#include <algorithm>

namespace testing_support {

class FailingFile final : public platform::RandomAccessFile {
public:
    FailingFile(std::unique_ptr<platform::RandomAccessFile> real, FailingFileServices& services)
        : real_(std::move(real)), services_(services) {}

    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& got) override {
        return real_->ReadAt(offset, buffer, length, got);
    }

    bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override {
        const std::uint64_t room =
            services_.writable_ - std::min(services_.writable_, services_.written_);
        const auto fits = static_cast<std::size_t>(std::min<std::uint64_t>(room, length));
        services_.written_ += length;
        if (fits > 0 && !real_->WriteAt(offset, buffer, fits))
            return false;
        return fits == length;
    }

    bool Size(std::uint64_t& size) override { return real_->Size(size); }
    bool Flush() override { return !services_.failFlush_ && real_->Flush(); }
    bool Close() override {
        const bool closed = real_->Close();
        return !services_.failClose_ && closed;
    }

private:
    std::unique_ptr<platform::RandomAccessFile> real_;
    FailingFileServices& services_;
};

std::unique_ptr<platform::RandomAccessFile> FailingFileServices::Open(const std::string& path,
                                                                      platform::OpenMode mode) {
    auto file = real_.Open(path, mode);
    if (!file)
        return nullptr;
    return std::make_unique<FailingFile>(std::move(file), *this);
}

} // namespace testing_support
