#pragma once
// Loads everything the editor shows from the game folder in GamePath. Never fails
// and never reports: a step that fails is skipped.

#include "platform/file_services.h"
#include "store/modStructure.h"

#include <string>

namespace store {

// Makes the file at `backupPath` a copy of the open file `source`, written as a new
// file that then takes the name: whatever stood there (a link included) is replaced,
// never written through. On failure the name is left as it was.
platform::Status WriteBackup(platform::RandomAccessFile& source, platform::FileServices& files,
                             const std::string& backupPath);

void LoadSavedGames(modStructure& state,
                    platform::FileServices& files = platform::SystemFileServices());

} // namespace store
