#include "app/display.h"

#include <cstdlib>

namespace app {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool DisplayAvailable() {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// The toolkit's own choice (the user's desktop) serves.
void ChooseWindowPlatform() {}

} // namespace app
