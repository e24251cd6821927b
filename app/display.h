#pragma once
// Whether the program's windows have somewhere to appear.

namespace app {

// Whether the windows can be shown: a display to show them on, or a toolkit platform
// named in QT_QPA_PLATFORM.
bool DisplayAvailable();

} // namespace app
