#include "app/display.h"

namespace app {

// Windows always has its desktop.
bool DisplayAvailable() {
    return true;
}

} // namespace app
