#include "app/font_config.h"

namespace app {

// Windows lists its fonts itself: there is nothing to read ahead.
struct FontConfigReading::Reading {};

FontConfigReading::FontConfigReading() = default;

FontConfigReading::~FontConfigReading() = default;

void FontConfigReading::Wait() {}

} // namespace app
