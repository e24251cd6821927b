#pragma once
// Whether the program's windows have somewhere to appear, and how they are drawn.

namespace app {

// Whether the windows can be shown: a display to show them on, or a toolkit platform
// named in QT_QPA_PLATFORM.
bool DisplayAvailable();

// Names the toolkit platform the windows are drawn with, before the application object
// exists, unless the user named one in QT_QPA_PLATFORM.
void ChooseWindowPlatform();

} // namespace app
