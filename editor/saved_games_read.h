#pragma once
// Every load of the window, at its start and after a write, tells a saved-game file that
// could not be read from one without saved games.

#include "store/modStructure.h"

namespace editor {

// Throws FormError SavedGamesUnreadable, with the system's reason, when the last load
// of `state` could not read its saved-game file.
void RequireSavedGamesRead(const store::modStructure& state);

} // namespace editor
