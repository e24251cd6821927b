#include "app/font_config.h"

#include <fontconfig/fontconfig.h>
#include <system_error>
#include <thread>

namespace app {

struct FontConfigReading::Reading {
    std::thread thread{[] { FcInit(); }};
};

FontConfigReading::FontConfigReading() {
    // A thread the system will not give only means the toolkit reads the configuration
    // itself, as it would without this.
    try {
        reading_ = std::make_unique<Reading>();
    } catch (const std::system_error&) {
        reading_.reset();
    }
}

FontConfigReading::~FontConfigReading() {
    Wait();
}

void FontConfigReading::Wait() {
    if (reading_ && reading_->thread.joinable())
        reading_->thread.join();
}

} // namespace app
