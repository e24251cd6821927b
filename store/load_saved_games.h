#pragma once
// Loads everything the editor shows from the game folder in GamePath. Never fails
// and never reports: a step that fails is skipped.

#include "platform/file_services.h"
#include "store/modStructure.h"

namespace store {

void LoadSavedGames(modStructure& state,
                    platform::FileServices& files = platform::SystemFileServices());

} // namespace store
