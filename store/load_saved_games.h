#pragma once
// Loads everything the editor shows from the game folder in GamePath. Never fails
// and never reports: a step that fails is skipped.

#include "platform/file_services.h"
#include "store/modStructure.h"

#include <string>

namespace store {

// Makes the file at `path` a byte copy of `bytes`; a file that cannot be replaced is left
// as it was.
void WriteBackup(platform::FileServices& files, const std::string& path, const std::string& bytes);

void LoadSavedGames(modStructure& state,
                    platform::FileServices& files = platform::SystemFileServices());

} // namespace store
