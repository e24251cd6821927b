#include "app/font_config.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace app {

struct FontConfigReading::Reading {
    std::thread thread{[] { FcInit(); }};
};

FontConfigReading::FontConfigReading() : reading_(std::make_unique<Reading>()) {}

FontConfigReading::~FontConfigReading() {
    Wait();
}

void FontConfigReading::Wait() {
    if (reading_->thread.joinable())
        reading_->thread.join();
}

} // namespace app
