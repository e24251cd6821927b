#pragma once
// The look of the program's windows: the application's own style, unchanged, except
// that the menu bar's overflow icon is read only when it is first drawn or measured.
// Qt's menu bar asks for that icon as it is made, and reading it makes Qt look for
// and load every image plug-in, a few milliseconds at the start, for a button that
// shows only when the menus do not fit beside one another.

namespace forms {

// Makes the program's style the application's, once; before the first window is made,
// so that no widget is polished twice.
void UseProgramStyle();

} // namespace forms
